// The authenticity check of downloaded code, against the publisher's key in the data folder. The input gives the
// content path, the signature and the file. Whatever they are, a signature that the key made for them must pass, and
// one with a bit changed must not.

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "fuzz/FuzzSupport.h"
#include "script/SignedCode.h"

namespace {

const Engine::SigningKeys& Keys() {
    static const Engine::SigningKeys keys = [] {
        Engine::SigningKeys made = Engine::SigningKeys::FromPrivateKey(Engine::Bytes(32, 7));
        Engine::Files::WriteBytes(Engine::Paths::Join(Engine::Folders::data(), "publisher.pub"), made.publicKey);
        return made;
    }();
    return keys;
}

/// The next part: a length byte, then up to that many bytes.
Engine::ByteView Take(Engine::ByteView& rest) {
    if (rest.empty()) return {};
    const size_t length = std::min<size_t>(rest[0], rest.size() - 1);
    const Engine::ByteView part = rest.subspan(1, length);
    rest = rest.subspan(1 + length);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const Engine::SigningKeys& keys = Keys();
    Engine::ByteView rest(data, size);
    const std::string path(Engine::AsText(Take(rest)));
    const Engine::ByteView signature = Take(rest);
    SignedCode::Verify(path, rest, signature);
    if (path.find('\0') != std::string::npos) return 0;

    Engine::Bytes good = Engine::Signature::Sign(keys.privateKey, path, rest);
    if (!SignedCode::Verify(path, rest, good)) __builtin_trap();
    good[size % good.size()] ^= 1 << (size % 8);
    if (SignedCode::Verify(path, rest, good)) __builtin_trap();
    return 0;
}
