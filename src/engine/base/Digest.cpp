/*
 * Computes MD5 through OpenSSL and CRC-32 through zlib. An Md5 is ready for input as soon as it is
 * built, and again after Finish, because both call Restart. Of and OfFile take that same path of
 * Add and Finish, over one block or over a file read in pieces.
 */
#include "engine/base/Digest.h"

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"

#include <openssl/evp.h>
#include <zlib.h>

namespace Engine {

struct Md5::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest{EVP_MD_CTX_new(), EVP_MD_CTX_free};

    void Restart() {
        // A context that could not be allocated ends here too, so Add and Finish can use it
        // without a check.
        if (!digest || EVP_DigestInit_ex(digest.get(), EVP_md5(), nullptr) != 1) Fail("MD5 is not available");
    }
};

std::string Md5::Of(ByteView bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

std::string Md5::OfFile(const std::string& path) {
    File file(path, File::Mode::Read);
    Md5 md5;
    Bytes buffer(64 << 10);
    while (const size_t count = file.Read(buffer)) md5.Add({buffer.data(), count});
    return md5.Finish();
}

Md5::Md5() : m_Context(std::make_unique<Context>()) {
    m_Context->Restart();
}

Md5::~Md5() = default;

void Md5::Add(ByteView bytes) {
    EVP_DigestUpdate(m_Context->digest.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    std::array<uint8_t, 16> digest{};
    EVP_DigestFinal_ex(m_Context->digest.get(), digest.data(), nullptr);
    m_Context->Restart();
    return Hex::Encode(digest);
}

uint32_t Crc32(ByteView bytes, uint32_t previous) {
    // To zlib a null buffer means "start again".
    return bytes.empty() ? previous : uint32_t(crc32_z(previous, bytes.data(), bytes.size()));
}

} // namespace Engine
