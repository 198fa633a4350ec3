#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Small operations on UTF-8 text. None of them depends on the locale.
namespace Engine::Strings {

enum class EmptyParts { Keep, Drop };

/// An empty text has one empty part.
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::string Join(std::span<const std::string> parts, std::string_view separator);
/// Every occurrence, from left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}
inline bool IsNullOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

/// Unicode white space, the ideographic and no-break spaces included.
bool IsWhiteSpace(char32_t character);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// To `width` UTF-16 units.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

/// Only ASCII letters have a case here.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// The text order of lists that people read, the same on every machine: code point by code point with ASCII letters
/// folded to lower case, a prefix first, and texts that differ only in case ordered at their first difference with
/// lower case first (apple, Apple, banana, Banana). Negative, 0 or positive.
int CompareText(std::string_view a, std::string_view b);

/// The whole text must be one decimal number in range, with an optional sign and white space around it.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<uint64_t> TryParseUInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);
/// As above, but a bad text throws an error that quotes it.
int ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);

} // namespace Engine::Strings
