/*
 * Builds the mesh of a graphic that shows a sprite: simple, sliced, tiled or filled. The setters
 * mark the graphic only when a value really changes; a new sprite or type marks everything, as the
 * texture or the preferred size may change with it, the other settings just the vertices.
 * OnPopulateMesh gathers rectangle, colour, texture coordinates and border in an ImageShape and
 * hands it to ImageMesh.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/render/Sprite.h"
#include "engine/ui/canvas/Canvas.h"

namespace Engine {

void Image::set_sprite(const Ref<Sprite>& sprite) {
    if (std::exchange(m_Sprite, sprite) != sprite) SetAllDirty();
}

void Image::set_overrideSprite(const Ref<Sprite>& sprite) {
    if (std::exchange(m_OverrideSprite, sprite) != sprite) SetAllDirty();
}

Ref<Sprite> Image::shownSprite() const {
    if (m_OverrideSprite) return m_OverrideSprite;
    return m_Sprite ? m_Sprite : nullptr;
}

void Image::set_type(ImageType type) {
    if (std::exchange(m_Type, type) != type) SetAllDirty();
}

void Image::set_preserveAspect(bool preserve) {
    if (std::exchange(m_PreserveAspect, preserve) != preserve) SetVerticesDirty();
}

void Image::set_fillCenter(bool fill) {
    if (std::exchange(m_FillCenter, fill) != fill) SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod method) {
    if (std::exchange(m_FillMethod, method) != method) SetVerticesDirty();
}

void Image::set_fillClockwise(bool clockwise) {
    if (std::exchange(m_FillClockwise, clockwise) != clockwise) SetVerticesDirty();
}

void Image::set_fillOrigin(int origin) {
    if (std::exchange(m_FillOrigin, origin) != origin) SetVerticesDirty();
}

void Image::set_fillAmount(float amount) {
    // The comparison turns NaN into 0 as well; stored as it is, NaN would differ from itself and
    // mark the vertices at every call.
    amount = amount > 0 ? std::min(amount, 1.0f) : 0;
    if (std::exchange(m_FillAmount, amount) != amount) SetVerticesDirty();
}

bool Image::hasBorder() const {
    const Ref<Sprite> sprite = shownSprite();
    return sprite && sprite->border().sqrMagnitude() > 0;
}

// Sprite pixels per canvas unit: a sprite with 200 on a canvas with 100 gives 2, so 64 pixels
// become 32 units.
float Image::pixelsPerUnit() const {
    const Ref<Sprite> sprite = shownSprite();
    const Ref<Canvas> parent = canvas();
    return (sprite ? sprite->pixelsPerUnit() : Canvas::kDefaultPixelsPerUnit) /
           (parent ? parent->referencePixelsPerUnit() : Canvas::kDefaultPixelsPerUnit);
}

Ref<Texture> Image::mainTexture() const {
    const Ref<Sprite> sprite = shownSprite();
    return sprite ? sprite->texture() : nullptr;
}

void Image::SetNativeSize() {
    if (!shownSprite()) return;
    const Ref<Transform> rect = transform();
    rect->AddRect();
    // Both anchors go to the same point, so that the size no longer depends on the parent's.
    rect->SetRect(rect->anchorMin(), rect->anchorMin(), rect->pivot(), rect->anchoredPosition(), NativeSize());
}

// No point is turned down, not even where a kept aspect or a partial fill leaves the rectangle
// empty.
bool Image::IsRaycastLocationValid(Vector2, const Ref<Camera>&) {
    return true;
}

Vector2 Image::NativeSize() const {
    const Ref<Sprite> sprite = shownSprite();
    return sprite ? sprite->rect().size() / pixelsPerUnit() : Vector2::zero();
}

Vector2 Image::PreferredSize() const {
    if (!hasBorder() || (m_Type != ImageType::Sliced && m_Type != ImageType::Tiled)) return NativeSize();
    // The least size that holds the borders: 10, 4, 12 and 6 pixels at 2 per unit give 11 by 5.
    const Vector4 border = shownSprite()->border() / pixelsPerUnit();
    return {border.x + border.z, border.y + border.w};
}

Rect Image::DrawnRect() const {
    const Rect rect = GetPixelAdjustedRect();
    if (!m_PreserveAspect || m_Type == ImageType::Sliced || m_Type == ImageType::Tiled) return rect;
    const Vector2 native = NativeSize();
    // Without a sprite the native size is zero, and the division below needs both sides positive.
    if (native.x <= 0 || native.y <= 0) return rect;
    // The smaller ratio makes the sprite fit: 100 by 50 in 300 by 100 is doubled to 200 by 100,
    // and a pivot of 0.5 leaves 50 free on either side.
    const Vector2 size = native * std::min(rect.width / native.x, rect.height / native.y);
    return {rect.min() + Vector2::Scale(rect.size() - size, transform()->pivot()), size};
}

void Image::OnPopulateMesh(MeshBuilder& mesh) {
    mesh.Clear();
    ImageShape shape;
    shape.rect = DrawnRect();
    shape.color = color();
    const Ref<Sprite> sprite = shownSprite();
    if (sprite) {
        shape.outerUv = sprite->outerUV();
        shape.innerUv = sprite->innerUV();
    }
    // A border implies a sprite, so it can be read here without another check.
    if (hasBorder()) {
        shape.border = sprite->border() / pixelsPerUnit();
        shape.fillCenter = m_FillCenter;
    }

    // Sliced without a border and tiled without a sprite fall through to the simple quad. The tile
    // size is what the borders leave: a width of 32 with 4 on either side gives 24.
    if (m_Type == ImageType::Filled)
        ImageMesh::AddFilled(mesh, shape, m_FillMethod, m_FillOrigin, m_FillClockwise, m_FillAmount);
    else if (m_Type == ImageType::Sliced && hasBorder())
        ImageMesh::AddSliced(mesh, shape);
    else if (m_Type == ImageType::Tiled && sprite)
        ImageMesh::AddTiled(mesh, shape, NativeSize() - shape.border.xy() - Vector2(shape.border.z, shape.border.w));
    else
        ImageMesh::AddSimple(mesh, shape);
}

} // namespace Engine
