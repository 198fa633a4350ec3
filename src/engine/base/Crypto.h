#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

namespace Engine {

/// AES in ECB mode with PKCS#7 padding, which the web service speaks. The key has 16, 24 or 32 bytes.
namespace AesEcb {

Bytes Encrypt(ByteView key, ByteView plain);
/// Throws when the length or the padding is wrong.
Bytes Decrypt(ByteView key, ByteView cipher);

} // namespace AesEcb

/// The publisher's Ed25519 keys, 32 raw bytes each.
struct HOST_ONLY SigningKeys {
    Bytes privateKey;
    Bytes publicKey;

    static SigningKeys Generate();
    static SigningKeys FromPrivateKey(ByteView privateKey);
};

/// The one signature scheme for downloaded code. It covers the content path, so that a signed file cannot pass for
/// another: the message is the path, a zero byte and the file's bytes.
namespace Signature {

/// 64 bytes. A malformed key, or a path that holds a zero byte, throws.
Bytes Sign(ByteView privateKey, std::string_view contentPath, ByteView bytes);
/// False also for an empty or malformed key or signature.
bool Verify(ByteView publicKey, std::string_view contentPath, ByteView bytes, ByteView signature);

} // namespace Signature

/// Unpredictable bytes, fit for keys.
Bytes SecureRandomBytes(size_t count);

} // namespace Engine
