/*
 * Reads and writes UTF-8 one code point at a time, on top of the utf8 library. Next and Append put
 * U+FFFD in place of what is not valid, and Decode, Encode and Sanitize are loops over these two.
 */
#include "engine/base/Utf8.h"

#include <utf8.h>

namespace Engine::Utf8 {

char32_t Next(std::string_view text, size_t& offset) {
    const auto lead = uint8_t(text[offset]);
    // A stray continuation byte, 0x80 to 0xBF, lands in the two-byte case and then fails
    // validation.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view sequence = text.substr(offset, length);
    // substr cuts a sequence short at the end of the text, so this check also keeps the unchecked
    // read below within bounds. Skipping one byte only lets a good character right after the bad
    // byte still be read.
    if (length > 1 && !IsValid(sequence)) {
        ++offset;
        return kReplacement;
    }
    offset += length;
    return utf8::unchecked::peek_next(sequence.begin());
}

void Append(std::string& text, char32_t character) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form.
    const bool valid = character < 0xD800 || (character > 0xDFFF && character <= 0x10FFFF);
    utf8::unchecked::append(valid ? character : kReplacement, std::back_inserter(text));
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) characters += Next(text, offset);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters) Append(text, character);
    return text;
}

bool IsValid(std::string_view bytes) {
    return utf8::is_valid(bytes.begin(), bytes.end());
}

std::string Sanitize(std::string_view bytes) {
    return IsValid(bytes) ? std::string(bytes) : Encode(Decode(bytes));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

} // namespace Engine::Utf8
