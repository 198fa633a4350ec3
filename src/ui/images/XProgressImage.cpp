/*
 * Draws a sliced image that is cut off at its fill amount while its end caps keep their shape, and
 * prefers sprites from its own list over a load by name. OnPopulateMesh lets the base class build
 * its mesh and, for a visible sliced image, replaces it with three quads from AddCutSlices.
 */
#include "ui/images/XProgressImage.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/ImageMesh.h"

using namespace Engine;

namespace XGUI {

Vector4 AdjustBorders(Vector4 border, const Rect& adjusted, Vector2 rectSize) {
    for (const int axis : {0, 1}) {
        // Avoids a division by zero; the border of that axis stays unscaled.
        if (rectSize[axis] == 0) continue;
        const float scale = adjusted.size()[axis] / rectSize[axis];
        // Entries 0 and 2 are the left and right border, 1 and 3 the lower and upper. If pixel
        // adjustment turns a width of 100 into 102, a border of 10 becomes 10.2.
        border[axis] *= scale;
        border[axis + 2] *= scale;
    }
    return ImageMesh::FitBorder(border, adjusted);
}

std::optional<std::string> XProgressImage::spriteAssetName() const {
    return m_spriteAssetName ? m_spriteAssetName : XImage::spriteAssetName();
}

void XProgressImage::set_spriteAssetName(const std::optional<std::string>& name) {
    for (const Ref<Sprite>& listed : spriteAssets) {
        // Asset names carry the extension and sprite names do not: a listed sprite "bar" answers
        // to "bar.png".
        if (!listed || !name || listed->name() + ".png" != *name) continue;
        m_spriteAssetName = *name;
        return ShowOwnSprite(listed);
    }
    // Forgets the listed name, so that the getter reports the base class's name again.
    m_spriteAssetName = std::nullopt;
    XImage::set_spriteAssetName(name);
}

Vector4 XProgressImage::GetAdjustedBorders(Vector4 border, const Rect& adjustedRect) const {
    return AdjustBorders(border, adjustedRect, transform()->rect().size());
}

void XProgressImage::AddQuad(MeshBuilder& mesh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin,
                             Vector2 uvMax) {
    mesh.AddQuad(posMin, posMax, color, uvMin, uvMax);
}

void XProgressImage::OnPopulateMesh(MeshBuilder& mesh) {
    XImage::OnPopulateMesh(mesh);
    const Ref<Sprite> sprite = shownSprite();
    if (visible() && sprite && type() == ImageType::Sliced) AddCutSlices(mesh, sprite);
}

void XProgressImage::AddCutSlices(MeshBuilder& mesh, const Ref<Sprite>& sprite) {
    const Vector4 outer = sprite->outerUV();
    const Vector4 inner = sprite->innerUV();
    const Rect r = GetPixelAdjustedRect();
    const Vector4 border = GetAdjustedBorders(sprite->border() / pixelsPerUnit(), r);
    const float left = border.x, right = border.z, width = r.width;
    const float capShare = width > 0 ? (left + right) / width : 0;
    const float fill = fillAmount();

    // Below the caps' share the two caps split the filled length and the middle has none.
    std::array<float, 4> x = fill < capShare ? std::array<float, 4>{0, fill * width / 2, fill * width / 2, fill * width}
                                             : std::array<float, 4>{0, left, width * fill - right, width * fill};
    // The edges were counted from the left side and are now moved to the rectangle's place.
    for (float& position : x) position += r.x;
    std::array<float, 4> u = {outer.x, inner.x, inner.z, outer.z};
    if (capShare > 1) {
        u[1] = inner.x / capShare * 0.5f;
        u[2] = outer.z - u[1];
    }

    // Drops the base class's mesh, which would otherwise be drawn uncut beneath the slices.
    mesh.Clear();
    const Color32 tint = color();
    // Each quad takes the full height of the rectangle and of the sprite, so the upper and lower
    // borders stretch with the rest.
    for (int i = 0; i < 3; ++i)
        AddQuad(mesh, {x[i], r.y}, {x[i + 1], r.y + r.height}, tint, {u[i], outer.y}, {u[i + 1], outer.w});
}

} // namespace XGUI
