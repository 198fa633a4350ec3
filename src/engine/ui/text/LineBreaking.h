#pragma once

namespace Engine {

/// Stands for a placeholder or sprite, which breaks like an ideograph.
constexpr char32_t kInlineObject = 0xFFFC;
constexpr char32_t kNoBreakSpace = 0xA0;

/// A space at which a line may end; it then hangs beyond the line's width. The no-break space is not one.
bool IsBreakingSpace(char32_t character);

/// Whether a line may end between two neighbours: after spaces and hyphens, and around ideographs unless that would
/// part them from their punctuation.
bool CanBreakBetween(char32_t before, char32_t after);

} // namespace Engine
