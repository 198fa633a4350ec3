/*
 * Gives the graphic a dissolve material and animates its power with a tween. Nothing can be shown
 * until the shader registry is ready, so the setters store their values and also write them to the
 * material once it exists. Prepare creates that material and then applies the on state, which may
 * have been set earlier. Separately, ModifyMesh supplies the noise coordinates that go with the
 * material.
 */
#include "ui/widgets/XDissovle.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/MeshBuilder.h"
#include "render/XShader.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr const char* kShader = "X_Shader/G_GUI/Dissovle";
constexpr int kQuadCorners = 4;

} // namespace

void XDissovle::set_pSprite(const Ref<Sprite>& noise) {
    sprite = noise;
    if (material) material->SetTexture("_DissolveTex", sprite ? sprite->texture() : nullptr);
}

void XDissovle::set_pDissolvEdgeColor(Color color) {
    DissolvEdgeColor = color;
    if (material) material->SetColor("_DissolvEdgeColor", color);
}

void XDissovle::set_pEdgeColor(Color color) {
    EdgeColor = color;
    if (material) material->SetColor("_EdgeColor", color);
}

void XDissovle::set_pDissolveFactor1(float factor) {
    DissolveFactor1 = factor;
    if (material) material->SetFloat("_DissolveFactor1", factor);
}

void XDissovle::set_pDissolveFactor2(float factor) {
    DissolveFactor2 = factor;
    if (material) material->SetFloat("_DissolveFactor2", factor);
}

void XDissovle::set_isOn(bool on) {
    m_IsOn = on;
    ApplyOn();
}

void XDissovle::OnStart() {
    if (XShader::isInitSuccessful)
        Prepare();
    else
        XShader::onShaderInitFinish.Add(this, &XDissovle::Prepare);
}

void XDissovle::Prepare() {
    // The shader registry may finish after the component has gone.
    if (IsDestroyed()) return;
    // Without the shader the material stays null, and the setters go on storing values without
    // writing them.
    const Ref<Shader> shader = XShader::GetShader(kShader);
    if (!shader) return;
    material = New<Material>(shader);
    if (sprite) WriteProperties();
    ApplyOn();
}

// Reads the sprite's texture directly, so the caller must have checked that both sprite and
// material exist.
void XDissovle::WriteProperties() {
    material->SetTexture("_DissolveTex", sprite->texture());
    material->SetColor("_DissolvEdgeColor", DissolvEdgeColor);
    material->SetColor("_EdgeColor", EdgeColor);
    material->SetFloat("_DissolveFactor1", DissolveFactor1);
    material->SetFloat("_DissolveFactor2", DissolveFactor2);
}

void XDissovle::ApplyOn() {
    // The old tween must end before a new one starts, or both would write the power on the same
    // graphic.
    if (tween) tween->Kill();
    tween = nullptr;
    const Ref<Graphic> target = graphic();
    if (!target) return;
    target->set_material(m_IsOn ? material : nullptr);
    if (!m_IsOn) return;
    // The material is looked up on the graphic at every step instead of being captured, so a step
    // that finds none is skipped.
    const auto power = [target](float value) {
        if (const Ref<Material> shown = target->material()) shown->SetFloat("_DissolvePower", value);
    };
    tween = Tweens::Between(0, 1, m_Duration, power)->SetTarget(target);
}

void XDissovle::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    const Vector4 rect = sprite ? sprite->outerUV() : Vector4();
    // The corners run round the rectangle and are matched to the vertices by index. A rectangle of
    // (0.25, 0.5, 0.5, 1) gives (0.25, 0.5), (0.25, 1), (0.5, 1) and (0.5, 0.5).
    const Vector2 corners[kQuadCorners] = {{rect.x, rect.y}, {rect.x, rect.w}, {rect.z, rect.w}, {rect.z, rect.y}};
    // A hidden image has no vertices, and one with more keeps the rest as they are.
    for (int index = 0; index < std::min(mesh.vertexCount(), kQuadCorners); ++index) {
        Vertex vertex = mesh.GetVertex(index);
        // The second coordinate set alone is replaced; the first still maps the image's own
        // picture.
        vertex.uv1 = corners[index];
        mesh.SetVertex(index, vertex);
    }
}

void XDissovle::OnDestroy() {
    if (tween) tween->Kill();
}

} // namespace XGUI
