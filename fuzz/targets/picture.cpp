// The picture decoder: PNG and JPEG files from downloads, photos and archives, decoded as the textures decode them. A
// damaged file throws, and a decoded one holds exactly the pixels that its size says.

#include "engine/render/Picture.h"
#include "engine/base/Error.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    try {
        const Engine::Picture picture = Engine::Picture::Decode(Engine::ByteView(data, size));
        if (picture.width <= 0 || picture.height <= 0 || picture.width > Engine::Picture::kMaxSide ||
            picture.height > Engine::Picture::kMaxSide ||
            picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
            __builtin_trap();
        // The corners, which the texture's upload and a photo's preview read first.
        (void)picture.At(0, 0);
        (void)picture.At(picture.width - 1, picture.height - 1);
    } catch (const Engine::Error&) {
    }
    return 0;
}
