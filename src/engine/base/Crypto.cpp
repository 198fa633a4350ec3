/*
 * Wraps OpenSSL for AES encryption, Ed25519 signatures and random bytes. Both AES directions run
 * through RunCipher, and both Sign and Verify build their message with SignedMessage, so that the
 * two sides agree byte for byte. OpenSSL objects are held by owning pointers that free them when a
 * Fail throws, and results pass through Succeeded, which empties the error queue on failure.
 * Signing and encryption throw on bad input, while Verify answers false.
 */
#include "engine/base/Crypto.h"

#include "engine/base/Error.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Engine {

namespace {

// The size of a raw Ed25519 key, private or public.
constexpr size_t kKeySize = 32;
constexpr size_t kSignatureSize = 64;
constexpr size_t kBlockSize = 16;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using SigningContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// Errors left in the library's queue would be blamed on this thread's next TLS call.
bool Succeeded(bool success) {
    if (!success) ERR_clear_error();
    return success;
}

// The length of the key alone chooses between AES-128, AES-192 and AES-256.
const EVP_CIPHER* CipherFor(ByteView key) {
    switch (key.size()) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: Fail("an AES key has 16, 24 or 32 bytes, not {}", key.size());
    }
}

Bytes RunCipher(ByteView key, ByteView input, bool encrypt) {
    // EVP_CipherUpdate takes the length as an int; the margin lets the padded size fit in one too.
    if (input.size() > INT_MAX - kBlockSize) Fail("{} bytes are too many for AES", input.size());
    const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 plain bytes become 32, and so
    // do 20.
    Bytes output(input.size() + kBlockSize);
    int body = 0, tail = 0;
    // EVP pads by default. Of 20 plain bytes, Update writes the first 16 and Final the padded rest
    // behind them. When decrypting, Final checks the padding and fails if it is wrong.
    if (!Succeeded(EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, key.data(), nullptr, encrypt) == 1 &&
                   EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), int(input.size())) == 1 &&
                   EVP_CipherFinal_ex(context.get(), output.data() + body, &tail) == 1)) {
        Fail("AES {}", encrypt ? "encryption failed" : "decryption failed: wrong key, length or padding");
    }
    // Cuts off the unused room: decrypting those 32 bytes leaves 20.
    output.resize(body + tail);
    return output;
}

Key ReadPrivateKey(ByteView bytes) {
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes.data(), bytes.size()), EVP_PKEY_free);
    // OpenSSL gives null for a key of the wrong length, which this turns into an error that names
    // the sizes.
    if (!Succeeded(key && bytes.size() == kKeySize)) Fail("a signing key has {} bytes, not {}", kKeySize, bytes.size());
    return key;
}

Bytes SignedMessage(std::string_view contentPath, ByteView bytes) {
    Bytes message(contentPath.size() + 1 + bytes.size());
    // The array starts out as zeros, so skipping one byte after the path leaves the separator in
    // place. A path of 5 bytes and a file of 10 make a message of 16.
    std::ranges::copy(bytes, std::ranges::copy(contentPath, message.begin()).out + 1);
    return message;
}

} // namespace

Bytes AesEcb::Encrypt(ByteView key, ByteView plain) {
    return RunCipher(key, plain, true);
}
Bytes AesEcb::Decrypt(ByteView key, ByteView cipher) {
    return RunCipher(key, cipher, false);
}

SigningKeys SigningKeys::Generate() {
    // Any 32 random bytes are a valid Ed25519 private key.
    return FromPrivateKey(SecureRandomBytes(kKeySize));
}

SigningKeys SigningKeys::FromPrivateKey(ByteView privateKey) {
    SigningKeys keys{Bytes(privateKey.begin(), privateKey.end()), Bytes(kKeySize)};
    // OpenSSL reads this as the room in the buffer and overwrites it with the size of the key.
    size_t size = kKeySize;
    if (!Succeeded(EVP_PKEY_get_raw_public_key(ReadPrivateKey(privateKey).get(), keys.publicKey.data(), &size) == 1)) {
        Fail("cannot derive the public key");
    }
    return keys;
}

Bytes Signature::Sign(ByteView privateKey, std::string_view contentPath, ByteView bytes) {
    // The separator must be the first zero byte. Otherwise the path "a\0b" with the file "c" would
    // give the same message as the path "a" with the file "b\0c".
    if (contentPath.find('\0') != contentPath.npos) Fail("a signed path cannot hold a zero byte");
    const Key key = ReadPrivateKey(privateKey);
    const SigningContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const Bytes message = SignedMessage(contentPath, bytes);
    Bytes signature(kSignatureSize);
    size_t size = signature.size();
    // No digest is named because Ed25519 does its own hashing. It also needs the whole message in
    // one call, which is why the message is assembled in memory.
    if (!Succeeded(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                   EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) == 1)) {
        Fail("cannot sign \"{}\"", contentPath);
    }
    return signature;
}

bool Signature::Verify(ByteView publicKey, std::string_view contentPath, ByteView bytes, ByteView signature) {
    // The sizes are checked first, since the calls below read fixed lengths from both arrays.
    if (publicKey.size() != kKeySize || signature.size() != kSignatureSize) return false;
    // Sign refuses such a path, so no valid signature can exist for it.
    if (contentPath.find('\0') != contentPath.npos) return false;
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), kKeySize), EVP_PKEY_free);
    const SigningContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const Bytes message = SignedMessage(contentPath, bytes);
    // A key that OpenSSL rejects is null and ends the chain early. Only a result of 1 is a match:
    // 0 and negative values both mean no.
    return Succeeded(
        key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature.data(), kSignatureSize, message.data(), message.size()) == 1);
}

Bytes SecureRandomBytes(size_t count) {
    Bytes bytes(count);
    // The null context is OpenSSL's default one. A failure throws, so callers never receive the
    // zeros that the array began with.
    if (!Succeeded(RAND_bytes_ex(nullptr, bytes.data(), count, 0) == 1)) Fail("the system gives no random bytes");
    return bytes;
}

} // namespace Engine
