#include "core/StringUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"

#include <algorithm>

namespace RUdar::Utils {
namespace {

using namespace Engine;

constexpr char16_t kFullWidthBlock = 0xFF00;
constexpr int64_t kWan = 10'000;
constexpr int64_t kYi = 100'000'000;

std::string CleanUp(std::string text) {
    static const std::pair<Pattern, const char*> kRules[] = {
        {Pattern(R"([\s]{2,})"), " "},
        {Pattern(R"((<[b|B][r|R]/*>)+|(<[p|P](.|\n)*?>))"), "\n"},
        {Pattern(R"((\s*&[n|N][b|B][s|S][p|P];\s*)+)"), " "},
        {Pattern(R"(<(.|\n)*?>)"), ""},
    };
    for (const auto& [pattern, replacement] : kRules) text = pattern.Replace(text, replacement);
    return Strings::Replace(text, "'", "''");
}

template <class Change> std::string MapUnits(const std::string& text, Change change) {
    std::u16string units = Utf16::FromUtf8(text);
    for (char16_t& unit : units) unit = static_cast<char16_t>(change(unit));
    return Utf16::ToUtf8(units);
}

} // namespace

bool StringUtils::VldInt(const std::optional<std::string>& text) {
    return !text || Strings::TryParseInt(*text);
}

bool StringUtils::IsChina(const std::string& text) {
    return !text.empty() && static_cast<unsigned char>(text.back()) >= 0x80;
}

std::string StringUtils::VldString(const std::string& text) {
    return CleanUp(Strings::Trim(text));
}

std::string StringUtils::InputText(const std::string& text, int maxLength) {
    const std::string trimmed = Strings::Trim(text);
    if (trimmed.empty()) return "";
    return CleanUp(Utf16::Length(trimmed) > maxLength ? Utf16::Substring(trimmed, 0, maxLength) : trimmed);
}

std::string StringUtils::GetHtmlEditReplace(const std::string& text) {
    static constexpr std::pair<const char*, const char*> kRules[] = {{"'", "''"}, {"&nbsp;", " "}, {",", "，"},
                                                                     {"%", "％"}, {"script", ""},  {".js", ""}};
    std::string result = text;
    for (const auto& [from, to] : kRules) result = Strings::Replace(result, from, to);
    return result;
}

std::string StringUtils::GetSubString(const std::string& text, int num, bool flg) {
    size_t end = 0;
    for (int64_t width = 0; end < text.size();) {
        const char32_t character = Utf8::Next(text, end);
        width += character < 0x80 && character != '?' ? 1 : 2;
        if (width > num) break;
    }
    return text.substr(0, end) + (flg && std::ssize(text) > num ? "..." : "");
}

std::string StringUtils::GetQuanJiao(const std::string& text) {
    return MapUnits(text, [](int unit) { return unit < 0x100 ? kFullWidthBlock + ((unit - 0x20) & 0xFF) : unit; });
}

std::string StringUtils::GetBanJiao(const std::string& text) {
    return MapUnits(text, [](int unit) { return unit >= kFullWidthBlock ? (unit + 0x20) & 0xFF : unit; });
}

std::vector<std::vector<std::string>> StringUtils::AnalysisToArray(const std::string& text) {
    std::vector<std::vector<std::string>> arrays;
    for (size_t open = text.find('['), close = text.find(']'); open < close && close != std::string::npos;
         open = text.find('[', open + 1), close = text.find(']', close + 1))
        arrays.push_back(Strings::Split(text.substr(open + 1, close - open - 1), ','));
    return arrays;
}

std::vector<StringUtils::Segment> StringUtils::AnalysisRtf(const std::optional<std::string>& text) {
    if (!text) {
        Log::Warning("富文本格式有问题:");
        return {};
    }
    std::vector<Segment> segments{{"normal", ""}};
    for (size_t at = 0; at < text->size(); ++at) {
        const char opener = (*text)[at];
        const size_t close = opener == '['   ? text->find(']', at)
                             : opener == '{' ? text->find('}', at)
                                             : std::string::npos;
        if (close == std::string::npos) {
            segments.back().content += opener;
            continue;
        }
        segments.push_back({opener == '[' ? "param" : "item", text->substr(at + 1, close - at - 1)});
        segments.push_back({"normal", ""});
        at = close;
    }
    std::erase_if(segments, [](const Segment& segment) { return segment.content.empty(); });
    return segments;
}

std::string StringUtils::FormattingNumber(int64_t number) {
    if (number >= kYi) return ToText(number / kYi) + "亿";
    return number >= 10 * kWan ? ToText(number / kWan) + "万" : ToText(number);
}

std::string StringUtils::FormattingFloat(float number) {
    const std::string general = ToText(number);
    return Strings::Contains(general, ".") ? ToText(number, "N1") : general;
}

} // namespace RUdar::Utils
