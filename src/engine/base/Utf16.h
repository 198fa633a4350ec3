#pragma once

#include <string>
#include <string_view>

/// Lengths and indices of UTF-8 text in 16-bit units, for the places where those are what scripts and peers count.
/// Bytes that are not UTF-8, and halves of a pair that were cut apart, become U+FFFD.
namespace Engine::Utf16 {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view units);

int Length(std::string_view text);
/// A range that does not lie within the text throws.
std::string Substring(std::string_view text, int start, int length);
std::string Substring(std::string_view text, int start);
/// The unit index of the first `part` at or after `start`, or -1.
int IndexOf(std::string_view text, std::string_view part, int start = 0);
/// The byte offset of the character that holds unit `index`; the text's size for an index beyond it.
size_t ByteOffset(std::string_view text, int index);
/// Ordinal order by 16-bit units.
bool Less(std::string_view a, std::string_view b);

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace Engine::Utf16
