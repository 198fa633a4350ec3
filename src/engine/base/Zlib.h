#pragma once

#include "engine/base/Bytes.h"

/// Whole zlib streams (RFC 1950).
namespace Engine::Zlib {

constexpr size_t kDefaultLimit = size_t(256) << 20;

Bytes Deflate(ByteView bytes);
/// Throws for an empty, damaged or cut stream, and for one that grows beyond `limit` bytes.
Bytes Inflate(ByteView stream, size_t limit = kDefaultLimit);

} // namespace Engine::Zlib
