#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Color32.h"

#include <vector>

namespace Engine {

/// Plain pixels, and their way to and from PNG and JPEG files. Usable on any thread.
struct HOST_ONLY Picture {
    /// Larger textures and picture files are refused.
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    /// Without it every alpha is 255.
    bool hasAlpha = true;
    /// Row by row, from the bottom.
    std::vector<Color32> pixels;

    /// Reads a PNG or JPEG file. Anything else throws, as does a damaged file, a picture larger than `kMaxSide`, a file
    /// too small for the picture that it claims (refused before its pixels are allocated), and a progressive JPEG of
    /// more than 64 scans, each of which would cost a pass over the whole picture.
    static Picture Decode(ByteView file);

    Bytes EncodePng() const;
    /// `quality` is kept within 1 and 100.
    Bytes EncodeJpeg(int quality) const;

    /// Counted from the bottom left.
    Color32 At(int x, int y) const { return pixels.at(size_t(y) * width + x); }
};

} // namespace Engine
