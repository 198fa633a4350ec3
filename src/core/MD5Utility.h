#pragma once

#include "engine/base/Bytes.h"

#include <string>

/// MD5 digests as 32 lower-case hexadecimal digits, from any thread.
class MD5Utility {
public:
    /// Throws when the file cannot be read.
    static std::string FileMd5(const std::string& path);
    static std::string StringMd5(std::string_view text);
    static std::string ByteMd5(Engine::ByteView bytes);
};
