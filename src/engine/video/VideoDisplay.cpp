/*
 * Chooses the texture to show in the late update, and has the mesh and material rebuilt only when
 * that texture or the fit has changed.
 */
#include "engine/video/VideoDisplay.h"

#include "engine/render/Texture.h"

namespace Engine {

void VideoDisplay::OnLateUpdate() {
    Graphic::OnLateUpdate();
    Ref<Texture> picture = mediaPlayer ? mediaPlayer->texture() : nullptr;
    if (!picture && !noDefaultDisplay) picture = defaultTexture;
    if (picture == m_Shown && fit == m_ShownFit) return;
    m_Shown = picture;
    m_ShownFit = fit;
    SetVerticesDirty();
    SetMaterialDirty();
}

void VideoDisplay::OnPopulateMesh(MeshBuilder& mesh) {
    if (!m_Shown) return;
    const Rect area = GetPixelAdjustedRect();
    // A 1600x900 picture in an 800x800 area: Inside covers (1, 0.5625), a quad of 800 by 450; Crop
    // covers (1.78, 1), so the quad is full and u runs from 0.22 to 0.78.
    const Vector2 coverage = Coverage(fit, {float(m_Shown->width()), float(m_Shown->height())}, area.size());
    // A picture smaller than the area shrinks the quad; a larger one narrows what is sampled.
    const Vector2 half(area.width * std::min(coverage.x, 1.0f) / 2, area.height * std::min(coverage.y, 1.0f) / 2);
    const Vector2 uvHalf(0.5f / std::max(coverage.x, 1.0f), 0.5f / std::max(coverage.y, 1.0f));
    const Vector2 uvCenter(0.5f, 0.5f);
    mesh.AddQuad(area.center() - half, area.center() + half, color(), uvCenter - uvHalf, uvCenter + uvHalf);
}

} // namespace Engine
