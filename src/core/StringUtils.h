#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RUdar::Utils {

/// Checks and clean-ups of what players type, two bracket parsers, and numbers for display. Lengths count UTF-16 units.
class StringUtils {
public:
    struct Segment {
        std::string kind; ///< "normal", "param" or "item"
        std::string content;

        bool operator==(const Segment&) const = default;
    };

    /// Whether it converts to a 32-bit integer; none does, as 0.
    static bool VldInt(const std::optional<std::string>& text);
    /// Whether the last character is outside ASCII.
    static bool IsChina(const std::string& text);

    /// Trims, folds white space, turns break and paragraph tags into line feeds, drops other tags and doubles quotes.
    static std::string VldString(const std::string& text);
    /// The same, after cutting the trimmed text to `maxLength`.
    static std::string InputText(const std::string& text, int maxLength);
    static std::string GetHtmlEditReplace(const std::string& text);

    /// The beginning of the text, up to and with the character that passes display width `num` (ASCII counts 1, the
    /// rest and "?" count 2). With `flg`, "..." follows when the text has more than `num` bytes.
    static std::string GetSubString(const std::string& text, int num, bool flg);
    /// To the full-width forms, and back.
    static std::string GetQuanJiao(const std::string& text);
    static std::string GetBanJiao(const std::string& text);

    /// "[1,2][3]" gives (1, 2) and (3). It ends at a "]" that comes before its "[".
    static std::vector<std::vector<std::string>> AnalysisToArray(const std::string& text);
    /// Splits into plain text, "[param]" and "{item}". Brackets do not nest, and empty segments are dropped.
    static std::vector<Segment> AnalysisRtf(const std::optional<std::string>& text);

    /// In whole 万 from 100000 on, and in whole 亿 from 100000000 on.
    static std::string FormattingNumber(int64_t number);
    /// With thousands separators and one decimal, when it has a fraction.
    static std::string FormattingFloat(float number);
};

} // namespace RUdar::Utils
