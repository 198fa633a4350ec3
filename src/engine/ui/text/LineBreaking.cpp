/*
 * Judges a possible line end from the two characters beside it alone, by tests whose order gives
 * the earlier ones precedence.
 */
#include "engine/ui/text/LineBreaking.h"

#include <string_view>

namespace Engine {
namespace {

constexpr std::u32string_view kNeverFirst = U"!%),.:;?]}…—’”、。〉》」』】〕！％），．：；？］｝～";
constexpr std::u32string_view kNeverLast = U"([{‘“〈《「『【〔（［｛";

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c == kInlineObject || c >= 0x1F000;
}

} // namespace

bool IsBreakingSpace(char32_t character) {
    return character == U' ' || character == U'\t' || character == 0x200B || character == 0x3000;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // Refusing a break before a space moves it behind the last space of a run.
    if (before == kNoBreakSpace || after == kNoBreakSpace || IsBreakingSpace(after)) return false;
    if (IsBreakingSpace(before)) return true;
    // Lets "well-known" break after the hyphen but keeps "-5" whole, as digits sort below 'A'.
    if (before == U'-' && after >= U'A') return true;
    if (!IsIdeographic(before) && !IsIdeographic(after)) return false;
    return kNeverFirst.find(after) == kNeverFirst.npos && kNeverLast.find(before) == kNeverLast.npos;
}

} // namespace Engine
