#pragma once

#include "engine/base/Markers.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// The picture of one glyph: one byte per pixel, top row first.
struct HOST_ONLY GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen position on the baseline to the picture's top-left corner, y up.
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

/// Turns coverage into a signed distance field, `spread` pixels larger on every side: 0.5 on the glyph's edge, falling
/// to 0 at `spread` pixels outside it.
GlyphBitmap MakeDistanceField(const GlyphBitmap& coverage, int spread);

} // namespace Engine
