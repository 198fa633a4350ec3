/*
 * Turns a sprite into one draw of its shared quad, tinted and placed by the object's matrix.
 */
#include "engine/render/SpriteRenderer.h"

namespace Engine {

Bounds SpriteRenderer::bounds() const {
    return (sprite ? sprite->bounds() : Bounds()).Transformed(SpriteToWorld());
}

void SpriteRenderer::AddDraws(const RenderView&, DrawItem& draw, DrawList& list) {
    if (!sprite) return;
    draw.geometry = &sprite->quad();
    // The draw holds only a pointer, so the list keeps the matrix, which is a temporary here.
    draw.localToWorld = list.Keep(SpriteToWorld());
    draw.mainTexture = sprite->texture().get();
    draw.color = color;
    if (!draw.material) draw.material = Material::defaultSprite().get();
    list.Add(draw);
}

// The flip applies first, in the sprite's own space, so it mirrors about the pivot.
Matrix4x4 SpriteRenderer::SpriteToWorld() const {
    return transform()->localToWorldMatrix() * Matrix4x4::Scale(Vector3(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1));
}

} // namespace Engine
