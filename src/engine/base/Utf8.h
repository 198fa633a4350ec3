#pragma once

#include <string>
#include <string_view>

/// Code points of UTF-8 text. Malformed input never throws: it reads as U+FFFD.
namespace Engine::Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at byte `offset`, which must lie within the text, and moves `offset` past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t character);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

bool IsValid(std::string_view bytes);
/// Outside bytes as valid text.
std::string Sanitize(std::string_view bytes);
std::string_view WithoutByteOrderMark(std::string_view text);

} // namespace Engine::Utf8
