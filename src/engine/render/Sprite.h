#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector4.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Geometry;

/// A rectangle of a texture, with a pivot and the border that slicing keeps unstretched.
class Sprite : public Object {
public:
    /// `rect` and `border` (left, bottom, right, top) are in pixels; `pivot` runs from 0 to 1 across the rectangle.
    Sprite(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100,
           const Vector4& border = {});
    /// The whole texture, with the pivot in the middle.
    explicit Sprite(const Ref<Texture2D>& texture);
    ~Sprite() override;

    Ref<Texture2D> texture() const { return m_Texture; }
    Rect rect() const { return m_Rect; }
    /// In pixels from the rectangle's bottom left.
    Vector2 pivot() const { return Vector2::Scale(m_Pivot, m_Rect.size()); }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 border() const { return m_Border; }
    /// Whether it shares its texture with other things, so that it cannot be tiled by repeating that.
    bool packed() const;

    /// In units, around the pivot.
    Bounds bounds() const;
    /// Texture coordinates (xMin, yMin, xMax, yMax) of the rectangle, and of what lies inside its border.
    Vector4 outerUV() const;
    Vector4 innerUV() const;

    /// A quad over `bounds`.
    HOST_ONLY Geometry& quad();

protected:
    Ref<Object> Clone() override;
    void ReleaseResources() override;

private:
    Vector4 UvOf(const Vector4& inset) const;

    Ref<Texture2D> m_Texture;
    Vector2 m_TextureSize;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit;
    Vector4 m_Border;
    std::unique_ptr<Geometry> m_Quad;
};

} // namespace Engine
