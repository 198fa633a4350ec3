#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <memory>
#include <string>

namespace Engine {

/// MD5 digests, as 32 lower-case hexadecimal digits. They detect damage; only a signature detects forgery.
class HOST_ONLY Md5 {
public:
    static std::string Of(ByteView bytes);
    static std::string Of(std::string_view text) { return Of(AsBytes(text)); }
    /// Reads in bounded memory. Throws when the file cannot be read.
    static std::string OfFile(const std::string& path);

    Md5();
    ~Md5();

    void Add(ByteView bytes);
    /// The digest of all that was added; the object then starts afresh.
    std::string Finish();

private:
    struct Context;
    std::unique_ptr<Context> m_Context;
};

/// Pass the result for the bytes so far as `previous` to go on.
uint32_t Crc32(ByteView bytes, uint32_t previous = 0);

} // namespace Engine
