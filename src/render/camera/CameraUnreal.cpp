/*
 * Greys a camera's picture through a shader and fades that grey in. CameraUnrealReplace raises its
 * value in each update of a fade and writes it to the CameraUnreal on the same object, which hands
 * it to the material when it next renders.
 */
#include "render/camera/CameraUnreal.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"

using namespace Engine;

void XImageEffects::CameraUnreal::OnRenderImage(const Ref<RenderTexture>& source,
                                                const Ref<RenderTexture>& destination) {
    if (!shader || !shader->isSupported()) return Graphics::Blit(source, destination);
    if (!m_Material || m_Material->shader() != shader) m_Material = New<Material>(shader);
    m_Material->SetFloat("_LuminosityAmount", grayScaleAmount);
    Graphics::Blit(source, destination, m_Material);
}

void CameraUnrealReplace::SetGrayUnreal(bool isGray) {
    m_isGray = isGray;
    lerpValue = 0;
    if (!isGray) Apply(0);
}

void CameraUnrealReplace::OnUpdate() {
    constexpr float kFullGrey = 0.8f;
    if (!m_isGray) return;
    lerpValue = std::min(lerpValue + Time::deltaTime() * float(Speed), kFullGrey);
    // The fade switches itself off at 0.8: std::min yields exactly that bound, so the comparison
    // turns false.
    m_isGray = lerpValue < kFullGrey;
    Apply(lerpValue);
}

void CameraUnrealReplace::Apply(float amount) {
    if (const auto effect = GetComponent<XImageEffects::CameraUnreal>()) effect->grayScaleAmount = amount;
}
