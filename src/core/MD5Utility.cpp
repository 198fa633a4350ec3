/*
 * Hands files, texts and bytes to the engine's MD5 digest, and raises a file's failure again under
 * a message that names the operation.
 */
#include "core/MD5Utility.h"

#include "engine/base/Digest.h"
#include "engine/base/Error.h"

std::string MD5Utility::FileMd5(const std::string& path) {
    try {
        return Engine::Md5::OfFile(path);
    } catch (const std::exception& failure) {
        Engine::Fail("md5file() fail, error:{}", failure.what());
    }
}

std::string MD5Utility::StringMd5(std::string_view text) {
    return Engine::Md5::Of(text);
}

std::string MD5Utility::ByteMd5(Engine::ByteView bytes) {
    return Engine::Md5::Of(bytes);
}
