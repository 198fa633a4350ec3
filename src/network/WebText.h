#pragma once

#include "engine/base/Bytes.h"

#include <string>

/// How texts are written in the web service's queries and read from its replies.
namespace Network::WebText {

/// Percent-escapes all but letters, digits and ".-_". The service takes a character beyond the basic plane as two
/// replacement characters, one for each of its 16-bit units.
std::string Escape(std::string_view text);
/// Removes the characters that the service's free-text ports refuse.
std::string Strip(std::string_view text);

/// URL-decodes the text and then resolves its backslash escapes. Throws for an escape that means nothing.
std::string Decode(std::string_view text);
/// The text in a zlib stream; "" and an error line for a damaged one.
std::string Decompress(Engine::ByteView reply);

} // namespace Network::WebText
