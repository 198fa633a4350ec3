#pragma once

// Bytes written as text. Decoding malformed text throws.

#include "engine/base/Bytes.h"

#include <string>

namespace Engine::Base64 {

/// The standard alphabet, with padding and without line breaks.
std::string Encode(ByteView bytes);
/// White space is skipped.
Bytes Decode(std::string_view text);

} // namespace Engine::Base64

namespace Engine::Hex {

/// Lower case, high nibble first.
std::string Encode(ByteView bytes);
Bytes Decode(std::string_view text);

} // namespace Engine::Hex

namespace Engine::Url {

/// Writes each byte other than letters, digits and those in `kept` as "%" and two upper-case digits.
std::string Escape(std::string_view text, std::string_view kept = "-_.~");
/// "+" becomes a blank and "%XX" that byte, read as UTF-8. Never throws: any other "%" stays.
std::string Unescape(std::string_view text);
/// Gives the bytes as they are, and leaves "+" alone, as in the path of an address.
std::string UnescapePath(std::string_view text);
/// The path below the address, with exactly one "/" between them whether or not either brings one. A store that looks
/// paths up as keys (object stores, and the caches in front of them) has no file at a path with an empty segment.
std::string Join(std::string_view address, std::string_view path);
/// A query value that gets a request past caches and that no earlier call of this process gave: the universal date
/// and 24-hour time as "yyyyMMddHHmmss", which no change of summer time repeats, and for each further call within that
/// second (or after the clock was set back) the last such time, "-" and a count. Any thread.
std::string FreshnessStamp();

} // namespace Engine::Url
