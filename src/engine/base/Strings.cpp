/*
 * Splits, joins, trims, pads, compares and parses UTF-8 text. Trimming and CompareText step by
 * code point through Utf8::Next, while splitting and case mapping work on bytes, which cannot
 * damage a longer character because ASCII bytes do not occur inside a multi-byte sequence. The
 * private trimming helpers return views into the caller's text, and the public functions copy
 * those into strings. ParseInt, ParseInt64 and ParseFloat go through the same TryParse as their
 * optional counterparts, so both forms accept the same texts.
 */
#include "engine/base/Strings.h"

#include "engine/base/Error.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine::Strings {

namespace {

// Bytes from 0x80 up pass through unchanged, so this can run over UTF-8 byte by byte.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string_view WithoutLeadingSpace(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        // Next moves `offset` past the character, so its start is kept for the returned view to
        // include it whole.
        const size_t start = offset;
        if (!IsWhiteSpace(Utf8::Next(text, offset))) return text.substr(start);
    }
    return text.substr(text.size());
}

// Next can only read forwards, so the whole text is walked and `end` remembers where the last
// visible character stopped: "a b " gives 3.
std::string_view WithoutTrailingSpace(std::string_view text) {
    size_t end = 0;
    for (size_t offset = 0; offset < text.size();) {
        if (!IsWhiteSpace(Utf8::Next(text, offset))) end = offset;
    }
    return text.substr(0, end);
}

std::string Padding(std::string_view text, int width, char fill) {
    // The width counts UTF-16 units, so a character above U+FFFF takes two places. "ab" padded to
    // 5 needs 3 fills; a text that is already wide enough gets none.
    const int length = Utf16::Length(text);
    return std::string(width > length ? width - length : 0, fill);
}

template <class T> std::optional<T> TryParse(std::string_view text) {
    text = WithoutTrailingSpace(WithoutLeadingSpace(text));
    // from_chars takes a minus but no plus, so one plus is removed here. "+-5" keeps its plus and
    // is therefore refused instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early, as on "12a", counts as failure. from_chars also reads "inf" and "nan" for
    // floating-point types, which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T> T Parse(std::string_view text, const char* expected) {
    if (const auto value = TryParse<T>(text)) return *value;
    // The error quotes the text with its surrounding space, since TryParse trims only its own
    // view.
    Fail("\"{}\" is not {}", text, expected);
}

} // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    for (;;) {
        // An empty separator would be found at 0 for ever without shortening the text, so it
        // counts as not found and the whole text becomes one part.
        const size_t end = separator.empty() ? text.npos : text.find(separator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
        // The part after the last separator has been added by now, even when empty: "a,,b," gives
        // "a", "", "b" and "".
        if (end == text.npos) return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Relies on Split keeping empty parts: replacing "x" in "axxb" splits into "a", "" and "b", so
    // both occurrences are replaced. Inserted text is not searched again.
    return Join(Split(text, from), to);
}

bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view text) {
    return TrimEnd(WithoutLeadingSpace(text));
}
std::string TrimStart(std::string_view text) {
    return std::string(WithoutLeadingSpace(text));
}
std::string TrimEnd(std::string_view text) {
    return std::string(WithoutTrailingSpace(text));
}

std::string PadLeft(std::string_view text, int width, char fill) {
    return Padding(text, width, fill).append(text);
}
std::string PadRight(std::string_view text, int width, char fill) {
    return std::string(text) + Padding(text, width, fill);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

int CompareText(std::string_view a, std::string_view b) {
    // Unlike Lower this takes whole code points, which do not fit in a char.
    const auto fold = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    size_t left = 0;
    size_t right = 0;
    int byCase = 0;
    while (left < a.size() && right < b.size()) {
        const char32_t x = Utf8::Next(a, left);
        const char32_t y = Utf8::Next(b, right);
        if (fold(x) != fold(y)) return fold(x) < fold(y) ? -1 : 1;
        // Only the first difference in case is remembered, and it decides only if nothing else
        // does. Here one side is upper case and the other lower, so x being its own folded form
        // means that `a` has the lower case and goes first.
        if (byCase == 0 && x != y) byCase = x == fold(x) ? -1 : 1;
    }
    // Running out first outranks case: "Apple" comes before "apples" although its capital alone
    // would put it later.
    if (left < a.size()) return 1;
    if (right < b.size()) return -1;
    return byCase;
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}
std::optional<int64_t> TryParseInt64(std::string_view text) {
    return TryParse<int64_t>(text);
}
std::optional<uint64_t> TryParseUInt64(std::string_view text) {
    return TryParse<uint64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return TryParse<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return TryParse<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

int ParseInt(std::string_view text) {
    return Parse<int>(text, "a 32-bit integer");
}
int64_t ParseInt64(std::string_view text) {
    return Parse<int64_t>(text, "a 64-bit integer");
}
float ParseFloat(std::string_view text) {
    return Parse<float>(text, "a number");
}

} // namespace Engine::Strings
