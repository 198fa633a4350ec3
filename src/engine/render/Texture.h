#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Object.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

/// Anything that a shader can sample. Coordinates start at the bottom left.
class Texture : public Object {
public:
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    Vector2 texelSize() const { return {1.0f / float(m_Width), 1.0f / float(m_Height)}; }

    FilterMode filterMode() const { return m_FilterMode; }
    void set_filterMode(FilterMode mode) { m_FilterMode = mode; }
    TextureWrapMode wrapMode() const { return m_WrapMode; }
    void set_wrapMode(TextureWrapMode mode) { m_WrapMode = mode; }

    /// Brings the device's copy up to date and binds it to a texture unit. For the renderer; needs a context.
    HOST_ONLY void Bind(int unit);

protected:
    /// What the device holds for this texture.
    struct Storage {
        uint32_t name = 0;
        bool hasMipmaps = false;
        /// The device's texture is new, and knows nothing of the sampling settings.
        bool isNew = false;
    };

    /// A side outside 1 to Picture::kMaxSide throws.
    void SetSize(int width, int height);

    /// Uploads what has changed.
    virtual Storage Prepare() = 0;

private:
    struct Sampling {
        FilterMode filter = FilterMode::Point;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
        int firstLevel = -1;

        bool operator==(const Sampling&) const = default;
    };

    int m_Width = 1;
    int m_Height = 1;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    TextureWrapMode m_WrapMode = TextureWrapMode::Repeat;
    Sampling m_AppliedSampling;
};

} // namespace Engine
