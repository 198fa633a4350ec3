/*
 * Draws the client's radial blur and greyscale as effects of the post-processing stack. Static
 * registration ties each settings class to its IsActive and Render. Render gets its shader through
 * OwnShader from the context's resources, sets the effect's values on the context's material for
 * that shader, and blits from the context's source to its destination.
 */
#include "render/quality/XPostProcessResources.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/scene/Profiler.h"
#include "render/imageeffects/RadialBlurDrawing.h"
#include "render/quality/GrayScale.h"
#include "render/quality/RadialBlur.h"

using namespace Engine;

namespace {

const int _BlurFactor_ID = Shader::PropertyToID("_BlurFactor");
const int _BlurCenter_ID = Shader::PropertyToID("_BlurCenter");
const int _LerpFactor_ID = Shader::PropertyToID("_LerpFactor");
const int _BlurTex_ID = Shader::PropertyToID("_BlurTex");
const int _Blend_ID = Shader::PropertyToID("_Blend");

/// The shader of `slot`, when the resources are the client's and it can run.
Ref<Shader> OwnShader(const PostProcessContext& context, Ref<Shader> XPostProcessResources::*slot) {
    // Null when the context carries resources of another class; the effects then treat their
    // shader as absent.
    const auto* own = dynamic_cast<const XPostProcessResources*>(context.resources.get());
    const Ref<Shader> shader = own ? own->*slot : nullptr;
    return shader && shader->isSupported() ? shader : nullptr;
}

// Registered together, so that the radial blur runs before the greyscale.
const bool kRegistered =
    PostProcessEffects::Register(Reflect::ClassOf<RadialBlur>(), &RadialBlur::Render, &RadialBlur::IsActive) &&
    PostProcessEffects::Register(Reflect::ClassOf<GrayScale>(), &GrayScale::Render, &GrayScale::IsActive);

} // namespace

RadialBlur::RadialBlur() {
    Declare(m_BlurFactor);
    Declare(m_LerpFactor);
    Declare(m_DownSampleFactor);
    Declare(m_BlurCenter);
    Declare(m_LeftLerpFactor);
    Declare(m_Debug);
    Declare(m_StartTime);
}

bool RadialBlur::IsActive(const PostProcessEffectSettings& settings) {
    // Unlike the greyscale, the blur stays active at a factor of 0, and Render still runs both
    // passes.
    return settings.enabled()->value();
}

void RadialBlur::Render(PostProcessContext& context, const PostProcessEffectSettings& settings) {
    // The cast relies on the registration above, which pairs this function with the RadialBlur
    // class.
    const auto& blur = static_cast<const RadialBlur&>(settings);
    const Ref<Shader> shader = OwnShader(context, &XPostProcessResources::radiaBlur);
    // The destination has to be filled even without the shader, or the picture would be lost at
    // this effect.
    if (!shader) return context.CopyThrough();
    const Profiler::Scope sample("RadialBlur");
    const Ref<Material> material = context.materialFor(shader);
    const float value = blur.debug()->value() ? blur.lerpFactor()->value() : blur.leftLerpFactor()->value();
    const Vector2 center = blur.blurCenter()->value();
    material->SetFloat(_BlurFactor_ID, blur.blurFactor()->value());
    material->SetVector(_BlurCenter_ID, {center.x, center.y, 0, 0});
    material->SetFloat(_LerpFactor_ID, value);
    const int shift = blur.downSampleFactor()->value();
    // No depth buffer is needed for a blit, and the source's format keeps the colour range of the
    // picture.
    const Ref<RenderTexture> blurred =
        RenderTexture::GetTemporary(RadialBlurDrawing::Shrink(Screen::width(), shift),
                                    RadialBlurDrawing::Shrink(Screen::height(), shift), 0, context.source->format());
    blurred->set_name("_AfterBlurTex");
    Graphics::Blit(context.source, blurred, material, 0);
    // Pass 1 mixes the smear over the untouched source, so the result of pass 0 must be in place
    // under this name before the second blit.
    Shader::globals()->SetTexture(_BlurTex_ID, blurred);
    Graphics::Blit(context.source, context.destination, material, 1);
    // The global is cleared before the release, because a temporary texture may be handed out
    // again and must not stay reachable through it.
    Shader::globals()->SetTexture(_BlurTex_ID, nullptr);
    RenderTexture::ReleaseTemporary(blurred);
}

GrayScale::GrayScale() {
    Declare(m_Blend);
}

bool GrayScale::IsActive(const PostProcessEffectSettings& settings) {
    // A blend of 0 or less counts as inactive, which spares the whole pass.
    return settings.enabled()->value() && static_cast<const GrayScale&>(settings).blend()->value() > 0;
}

void GrayScale::Render(PostProcessContext& context, const PostProcessEffectSettings& settings) {
    const Ref<Shader> shader = OwnShader(context, &XPostProcessResources::grayScale);
    if (!shader) return context.CopyThrough();
    const Profiler::Scope sample("Grayscale");
    const Ref<Material> material = context.materialFor(shader);
    material->SetFloat(_Blend_ID, static_cast<const GrayScale&>(settings).blend()->value());
    Graphics::Blit(context.source, context.destination, material, 0);
}
