/*
 * Draws a texture as a single quad over the graphic's rectangle, with `m_UvRect` choosing the part
 * shown. A new texture touches just the material, because the quad does not depend on it, while a
 * new part needs new vertices.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/render/Texture.h"

namespace Engine {

void RawImage::set_texture(const Ref<Texture>& texture) {
    if (std::exchange(m_Texture, texture) != texture) SetMaterialDirty();
}

void RawImage::set_uvRect(Rect rect) {
    if (std::exchange(m_UvRect, rect) != rect) SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!m_Texture) return;
    // A negative width or height of the part mirrors the picture, hence the absolute values. Half
    // the width of a 512 by 256 texture gives 256 by 256.
    const Vector2 size(std::abs(float(m_Texture->width()) * m_UvRect.width),
                       std::abs(float(m_Texture->height()) * m_UvRect.height));
    const Ref<Transform> rect = transform();
    rect->AddRect();
    // Both anchors are put at the same point, so that the size does not depend on the parent's.
    rect->SetRect(rect->anchorMin(), rect->anchorMin(), rect->pivot(), rect->anchoredPosition(), size);
}

void RawImage::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect rect = GetPixelAdjustedRect();
    mesh.AddQuad(rect.min(), rect.max(), color(), m_UvRect.min(), m_UvRect.max());
}

} // namespace Engine
