/*
 * Builds the lens-flare bloom from four materials, one per step. CheckResources has to succeed
 * first, since RenderImage uses the four materials without testing them. The bright pass feeds the
 * blur rounds, the blurred result feeds the flare, and the last Blit blends both with the
 * untouched source. Every intermediate texture is a quarter-size temporary that is released before
 * the method returns.
 */
#include "render/imageeffects/BloomPlus.h"

#include "engine/render/Graphics.h"

#include <algorithm>

using namespace Engine;

namespace XImageEffects {

namespace {

constexpr int kMostIterations = 4;

const int _Threshold_ID = Shader::PropertyToID("_Threshold");
const int _Offsets_ID = Shader::PropertyToID("_Offsets");
const int _Intensity_ID = Shader::PropertyToID("_Intensity");
const int _Bloom_ID = Shader::PropertyToID("_Bloom");
const int _Flare_ID = Shader::PropertyToID("_Flare");

} // namespace

bool BloomPlus::CheckResources() {
    // Every shader is checked, so that one that cannot run switches the effect off at once.
    const bool flare = CheckShaderAndCreateMaterial(lensFlareShader, m_LensFlareMaterial) != nullptr;
    const bool blend = CheckShaderAndCreateMaterial(screenBlendShader, m_ScreenBlend) != nullptr;
    const bool blur = CheckShaderAndCreateMaterial(blurAndFlaresShader, m_BlurAndFlaresMaterial) != nullptr;
    const bool bright = CheckShaderAndCreateMaterial(brightPassFilterShader, m_BrightPassFilterMaterial) != nullptr;
    return flare && blend && blur && bright;
}

void BloomPlus::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    // Integer division turns a side below 4 into 0, so each side is kept at one pixel or more.
    const int width = std::max(source->width() / 4, 1), height = std::max(source->height() / 4, 1);
    const auto take = [&] { return RenderTexture::GetTemporary(width, height, 0, source->format()); };

    Ref<RenderTexture> bloom = take();
    m_BrightPassFilterMaterial->SetFloat(_Threshold_ID, bloomThreshold);
    Graphics::Blit(source, bloom, m_BrightPassFilterMaterial);

    const float texelX = 1.0f / float(width), texelY = 1.0f / float(height);
    for (int i = 0; i < std::clamp(bloomBlurIterations, 1, kMostIterations); ++i) {
        // The spread grows with each round and is turned from texels into texture coordinates.
        // With sepBlurSpread 2.5 and a width of 480, round one steps 2.5 / 480, about 0.0052, and
        // round two 5 / 480, about 0.0104.
        const float spread = sepBlurSpread * float(i + 1);
        for (const Vector4 offsets : {Vector4(0, spread * texelY, 0, 0), Vector4(spread * texelX, 0, 0, 0)}) {
            const Ref<RenderTexture> blurred = take();
            m_BlurAndFlaresMaterial->SetVector(_Offsets_ID, offsets);
            Graphics::Blit(bloom, blurred, m_BlurAndFlaresMaterial);
            // Released only after the Blit has read it; `blurred` then becomes the input of the
            // next blur.
            RenderTexture::ReleaseTemporary(bloom);
            bloom = blurred;
        }
    }
    const Ref<RenderTexture> flare = take();
    // The flare needs a texture of its own because the blend reads the blurred bloom as well.
    Graphics::Blit(bloom, flare, m_LensFlareMaterial);

    m_ScreenBlend->SetFloat(_Intensity_ID, bloomIntensity);
    m_ScreenBlend->SetTexture(_Bloom_ID, bloom);
    m_ScreenBlend->SetTexture(_Flare_ID, flare);
    Graphics::Blit(source, destination, m_ScreenBlend);
    m_ScreenBlend->SetTexture(_Bloom_ID, nullptr);
    m_ScreenBlend->SetTexture(_Flare_ID, nullptr);
    RenderTexture::ReleaseTemporary(bloom);
    RenderTexture::ReleaseTemporary(flare);
}

} // namespace XImageEffects
