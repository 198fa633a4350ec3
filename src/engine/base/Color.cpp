/*
 * Converts colours to and from text. Parsing goes through Color32, either from hex digits after a
 * "#" or from the table of names, and only then becomes a float Color. Hex output takes the
 * opposite way, so it has the precision of a byte per channel, while ToString prints the channels
 * as they are stored.
 */
#include "engine/base/Color.h"

#include "engine/base/Color32.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"

#include <charconv>

namespace Engine {

namespace {

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},  {"fuchsia", 0xFF00FF}, {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00}};

// Three or four digits are one per channel, six or eight are two per channel. A missing alpha
// stays at 255.
std::optional<Color32> ParseHexColor(std::string_view digits) {
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    const size_t width = count <= 4 ? 1 : 2;
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i < count / width; ++i) {
        const char* first = digits.data() + i * width;
        // from_chars stops at the first character that is no hex digit, so a pointer short of the
        // end means bad input.
        if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width) return std::nullopt;
        // Repeats the digit, as in the long form: 8 becomes 0x88, and F becomes 0xFF.
        if (width == 1) channels[i] *= 0x11;
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color32> FindNamedColor(std::string_view text) {
    for (const auto& [name, rgb] : kNamedColors) {
        // Orange, 0xFFA500, splits into 255, 165 and 0; alpha takes its default of 255.
        if (Strings::EqualsIgnoreCase(name, text)) return Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    return std::nullopt;
}

} // namespace

bool Color::TryParseHtml(const std::string& text, Color& color) {
    const auto parsed = text.starts_with('#') ? ParseHexColor(std::string_view(text).substr(1)) : FindNamedColor(text);
    // The colour is written even on failure, so callers never keep their old value.
    color = parsed ? parsed->ToColor() : white();
    return parsed.has_value();
}

std::string Color::ToHtmlRGB() const {
    return ToHtmlRGBA().substr(0, 6);
}

std::string Color::ToHtmlRGBA() const {
    // The conversion to Color32 clamps and rounds: 0.5 becomes 128, printed as 80, and channels
    // above 1 print as FF.
    const Color32 bytes = *this;
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", bytes.r, bytes.g, bytes.b, bytes.a);
}

std::string Color::ToString() const {
    return Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}
std::string Color32::ToString() const {
    return Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

} // namespace Engine
