#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Which random characters fill the part of a text that a tween has not reached yet.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

/// Empty for `None`; `custom` is used only by `Custom`.
std::u32string ScrambleAlphabet(ScrambleMode mode, std::string_view custom);

/// The first `progress` (0..1) of `end`, followed by random characters of `noise` up to its length or, without noise,
/// by what is left of `start`. With `richText`, tags take no time and are never cut or left open.
std::string RevealText(std::string_view start, std::string_view end, float progress, bool richText,
                       std::u32string_view noise);

} // namespace Engine
