/*
 * Derives a sprite's bounds in units, its texture coordinates and its quad from a pixel rectangle
 * of a texture. The quad takes its corners from bounds and its coordinates from outerUV. It is
 * built on first use and then reused, which holds because the constructor alone sets the
 * rectangle, pivot and scale.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Error.h"
#include "engine/render/Geometry.h"

namespace Engine {
namespace {

Rect WholeOf(const Texture2D& texture) {
    return {0, 0, float(texture.width()), float(texture.height())};
}

} // namespace

Sprite::Sprite(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
               const Vector4& border)
    : Object(texture->name()), m_Texture(texture), m_TextureSize(WholeOf(*texture).size()), m_Rect(rect),
      m_Pivot(pivot), m_PixelsPerUnit(pixelsPerUnit), m_Border(border) {
    // Written as a negation so that NaN fails too; bounds divides by this value.
    if (!(pixelsPerUnit > 0)) Fail("a sprite's pixelsPerUnit must be above 0, got {}", pixelsPerUnit);
}

Sprite::Sprite(const Ref<Texture2D>& texture) : Sprite(texture, WholeOf(*texture), Vector2(0.5f, 0.5f)) {}

Sprite::~Sprite() = default;

bool Sprite::packed() const {
    return m_Rect != Rect(Vector2(), m_TextureSize);
}

Bounds Sprite::bounds() const {
    // The pivot is the origin: 200 by 100 pixels with pivot (0, 0) at 100 pixels per unit gives
    // centre (1, 0.5) and size (2, 1).
    return {Vector3((m_Rect.size() / 2 - pivot()) / m_PixelsPerUnit), Vector3(m_Rect.size() / m_PixelsPerUnit)};
}

Vector4 Sprite::outerUV() const {
    return UvOf(Vector4());
}

Vector4 Sprite::innerUV() const {
    return UvOf(m_Border);
}

Geometry& Sprite::quad() {
    if (!m_Quad) {
        const Bounds box = bounds();
        const Vector4 uv = outerUV();
        m_Quad = std::make_unique<Geometry>();
        m_Quad->AddQuad(Rect(box.min().xy(), box.size().xy()), Rect::MinMax(uv.x, uv.y, uv.z, uv.w));
    }
    return *m_Quad;
}

Ref<Object> Sprite::Clone() {
    return New<Sprite>(m_Texture, m_Rect, m_Pivot, m_PixelsPerUnit, m_Border);
}

void Sprite::ReleaseResources() {
    m_Quad.reset();
    m_Texture.Reset();
}

// Each inset moves its side inwards before the division: x from 32 to 64 with insets of 8 in a
// texture 128 wide gives 0.3125 to 0.4375.
Vector4 Sprite::UvOf(const Vector4& inset) const {
    return {(m_Rect.xMin() + inset.x) / m_TextureSize.x, (m_Rect.yMin() + inset.y) / m_TextureSize.y,
            (m_Rect.xMax() - inset.z) / m_TextureSize.x, (m_Rect.yMax() - inset.w) / m_TextureSize.y};
}

} // namespace Engine
