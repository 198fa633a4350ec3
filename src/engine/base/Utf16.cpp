/*
 * Measures and cuts UTF-8 text by 16-bit units, and converts between the two encodings. Substring,
 * IndexOf and Less convert the whole text to units first, while Length and ByteOffset only count
 * units as they walk the bytes. All decoding goes through Utf8::Next, so malformed bytes count the
 * same everywhere.
 */
#include "engine/base/Utf16.h"

#include "engine/base/Error.h"
#include "engine/base/Utf8.h"

namespace Engine::Utf16 {

namespace {

constexpr char32_t kFirstPaired = 0x10000;

int UnitsOf(char32_t character) {
    return character >= kFirstPaired ? 2 : 1;
}

} // namespace

std::u16string FromUtf8(std::string_view text) {
    std::u16string units;
    // Enough for any text, as no character has more units than it has bytes.
    units.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = Utf8::Next(text, offset);
        if (character < kFirstPaired) {
            units += char16_t(character);
        } else {
            units += char16_t(0xD800 + ((character - kFirstPaired) >> 10));
            // Subtracting 0x10000 would not alter the low ten bits, so it is left out here.
            // U+1F600 becomes 0xD83D 0xDE00.
            units += char16_t(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        // A half without its partner skips this branch, and Append writes U+FFFD for it.
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            character = kFirstPaired + ((character & 0x3FF) << 10) + (units[++i] & 0x3FF);
        }
        Utf8::Append(text, character);
    }
    return text;
}

int Length(std::string_view text) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) length += UnitsOf(Utf8::Next(text, offset));
    return length;
}

std::string Substring(std::string_view text, int start, int length) {
    const std::u16string units = FromUtf8(text);
    if (start < 0 || length < 0 || size_t(start) + size_t(length) > units.size()) {
        Fail("{} characters from index {} do not lie within a text of {}", length, start, units.size());
    }
    return ToUtf8(std::u16string_view(units).substr(start, length));
}

std::string Substring(std::string_view text, int start) {
    // A start outside the text gets length 0 and is left for the other overload to refuse; a start
    // exactly at the end gives an empty text.
    return Substring(text, start, start < 0 ? 0 : std::max(Length(text) - start, 0));
}

int IndexOf(std::string_view text, std::string_view part, int start) {
    const size_t index = FromUtf8(text).find(FromUtf8(part), std::max(start, 0));
    return index == std::u16string::npos ? -1 : int(index);
}

size_t ByteOffset(std::string_view text, int index) {
    int units = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        units += UnitsOf(Utf8::Next(text, offset));
        // The character that carries the count past `index` holds that unit, so both halves of a
        // pair give the same offset.
        if (units > index) return start;
    }
    return text.size();
}

bool Less(std::string_view a, std::string_view b) {
    // Pairs start at 0xD800, so they sort before U+E000 to U+FFFF, which comparing the UTF-8 bytes
    // would not do.
    return FromUtf8(a) < FromUtf8(b);
}

} // namespace Engine::Utf16
