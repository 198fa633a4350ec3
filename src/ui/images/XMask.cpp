/*
 * Gives a graphic a mask in two halves that must agree. OnStart makes a material with the mask
 * texture and puts it on the graphic, and ModifyMesh writes the coordinates at which the shader
 * reads that texture into the second channel of the vertices.
 */
#include "ui/images/XMask.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "render/XShader.h"
#include "ui/UIExtension.h"

using namespace Engine;

namespace {

constexpr const char* kRotateShader = "X_Shader/G_GUI/MaskRotate";

} // namespace

void XMask::OnStart() {
    MeshEffect::OnStart();
    const Ref<Shader> shader = XShader::GetShader(maskRotateSpeed > 0 ? kRotateShader : UIExtension::kMaskGrayShader);
    if (!shader) return;
    material = New<Material>(shader);
    if (sprite) material->SetTexture("_MaskTex", sprite->texture());
    if (maskRotateSpeed > 0) material->SetFloat("_RotateSpeed", maskRotateSpeed);

    const Ref<Graphic> target = graphic();
    if (!target) return;
    // The old material has to be looked at before it is replaced, since its shader is what tells
    // that the graphic was grey.
    const Ref<Material> current = target->material();
    const bool isGrey = current && current->shader() && current->shader()->name() == UIExtension::kGrayShader;
    target->set_material(material);
    if (isGrey) material->SetFloat("_Saturation", 0);
}

void XMask::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive() && graphic()) return;
    const std::span<Vertex> vertices = mesh.vertices();
    if (maskRotateSpeed != 0) {
        const Ref<Image> image = graphic().As<Image>();
        const Ref<Sprite> shown = image ? image->shownSprite() : nullptr;
        if (!shown) return;
        const Vector4 uv = shown->outerUV();
        const Vector2 size(uv.z - uv.x, uv.w - uv.y);
        if (size.x == 0 || size.y == 0) return;
        // Turns the sprite's place in its texture into 0 to 1 over the sprite. If the sprite spans
        // 0.25 to 0.75, a vertex at 0.5 gets (0.5 - 0.25) / 0.5 = 0.5.
        for (Vertex& vertex : vertices) vertex.uv1 = {(vertex.uv0.x - uv.x) / size.x, (vertex.uv0.y - uv.y) / size.y};
        return;
    }
    const Vector4 uv = sprite ? sprite->outerUV() : Vector4();
    // Lower left, upper left, upper right, lower right, which must match the vertex order of the
    // quad. Vertices after the fourth keep their values.
    const std::array<Vector2, 4> corners = {{{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}}};
    for (size_t i = 0; i < std::min(corners.size(), vertices.size()); ++i) vertices[i].uv1 = corners[i];
}

void XMask::OnDestroy() {
    if (material) std::exchange(material, nullptr)->DestroyImmediate();
    MeshEffect::OnDestroy();
}
