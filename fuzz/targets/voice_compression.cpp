// The compression of voice messages: what another player's client sent, expanded as the client expands it. Bytes that
// are not a compressed stream are compressed and expanded again, which must give them back; doing so for every input
// would spend most of the run making the compressor's large blocks.

#include "engine/base/Error.h"
#include "fuzz/FuzzSupport.h"
#include "media/voice/VoiceUtils.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const Engine::ByteView bytes(data, size);
    if (Fuzz::Text(data, size).starts_with("BZh")) {
        try {
            VoiceUtils::DecompressByteToByte(bytes);
        } catch (const Engine::Error&) {
        }
        return 0;
    }
    const Engine::Bytes again = VoiceUtils::DecompressByteToByte(VoiceUtils::CompressByteToByte(bytes));
    if (!std::ranges::equal(again, bytes)) __builtin_trap();
    return 0;
}
