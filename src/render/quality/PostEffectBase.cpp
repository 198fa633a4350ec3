/*
 * Runs screen effects that each consist of one shader pass. The base gets a usable material for
 * every image and passes it to the derived `Draw`, which sets its parameters and blits; without
 * one the image is copied unchanged. Derived classes only choose the shader on creation and fill
 * in the material.
 */
#include "render/quality/PostEffectBase.h"

#include "engine/render/Graphics.h"
#include "render/XShader.h"

using namespace Engine;

namespace {

const int _BlurRadius_ID = Shader::PropertyToID("_BlurRadius");
const int _NoiseTex_ID = Shader::PropertyToID("_NoiseTex");
const int _DistortTimeFactor_ID = Shader::PropertyToID("_DistortTimeFactor");
const int _DistortStrength_ID = Shader::PropertyToID("_DistortStrength");

} // namespace

Ref<Material> PostEffectBase::material() {
    if (!shader || !shader->isSupported()) return nullptr;
    // Assigning another shader replaces the material at its next use, which drops any values set
    // on the old one.
    if (!m_Material || m_Material->shader() != shader) m_Material = New<Material>(shader);
    return m_Material;
}

void PostEffectBase::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (const Ref<Material> usable = material()) return Draw(source, destination, usable);
    // The destination still has to be filled, or the effect would break the chain of images.
    Graphics::Blit(source, destination);
}

void SimpleBlurEffect::OnCreate() {
    shader = XShader::GetShader("Custom/SimpleBlurEffect");
}

void SimpleBlurEffect::Show() {
    if (!enabled()) set_enabled(true);
}

void SimpleBlurEffect::Hide() {
    if (enabled()) set_enabled(false);
}

// Parameters are set again for each image, so field changes show at once and a newly made material
// needs no separate setup.
void SimpleBlurEffect::Draw(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                            const Ref<Material>& material) {
    material->SetFloat(_BlurRadius_ID, BlurRadius);
    Graphics::Blit(source, destination, material);
}

void DistortEffect::OnCreate() {
    shader = Shader::Find("X_Shader/P_PosEffect/Distort");
}

void DistortEffect::Draw(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                         const Ref<Material>& material) {
    material->SetTexture(_NoiseTex_ID, NoiseTexture);
    material->SetFloat(_DistortTimeFactor_ID, DistortTimeFactor);
    material->SetFloat(_DistortStrength_ID, DistortStrength);
    Graphics::Blit(source, destination, material);
}
