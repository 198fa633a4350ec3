/*
 * Converts between text and bytes: AsBytes and AsText view the same memory without a copy, so the
 * source must outlive the view, while ToBytes makes an array of its own.
 */
#pragma once

// Byte arrays. Both kinds are strings in Lua.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

} // namespace Engine
