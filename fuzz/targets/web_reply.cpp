// The web service's replies as the client reads them: a compressed body decompressed and then decoded, and a plain one
// decoded. Decoding throws for an escape that means nothing, which the request reports as a failed reply.

#include "engine/base/Error.h"
#include "fuzz/FuzzSupport.h"
#include "network/WebText.h"

namespace {

void Decode(std::string_view text) {
    try {
        Network::WebText::Decode(text);
    } catch (const Engine::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    Decode(Network::WebText::Decompress(Engine::ByteView(data, size)));
    Decode(Fuzz::Text(data, size));
    Network::WebText::Strip(Fuzz::Text(data, size));
    return 0;
}
