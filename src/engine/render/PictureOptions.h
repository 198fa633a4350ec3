#pragma once

#include "engine/base/Vector4.h"
#include "engine/render/Texture.h"

#include <optional>

namespace Engine {

/// The import options of a PNG or JPEG file.
struct PictureOptions {
    /// An interface picture: the sprite is its main object, and by default it clamps and has no mip chain.
    bool sprite = false;
    std::optional<bool> mipmaps;
    std::optional<TextureWrapMode> wrap;
    FilterMode filter = FilterMode::Bilinear;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    /// Left, bottom, right and top, in pixels.
    Vector4 border;
};

} // namespace Engine
