/*
 * Makes the glow by blitting the source down a chain of ever smaller temporary textures, then back
 * up so that each level gathers the ones below it, and finally combining the largest with the
 * source. The textures live only within one Render, while the material comes from the context and
 * carries the settings and the current `_BloomTex` from blit to blit.
 */
#include "engine/postprocess/Bloom.h"

#include "engine/postprocess/PostProcessResources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

enum BloomPass { kPrefilter = 0, kDownsample = 1, kUpsample = 2, kCombine = 3 };
constexpr int kMostLevels = 6;
// The chain stops before a copy would be smaller than this many pixels across.
constexpr int kSmallestSide = 4;

const int _Threshold_ID = Shader::PropertyToID("_Threshold");
const int _Intensity_ID = Shader::PropertyToID("_Intensity");
const int _BloomTex_ID = Shader::PropertyToID("_BloomTex");

} // namespace

Bloom::Bloom() {
    Declare(m_Intensity);
    Declare(m_Threshold);
}

bool Bloom::IsActive(const PostProcessEffectSettings& settings) {
    const auto& bloom = static_cast<const Bloom&>(settings);
    return bloom.enabled()->value() && bloom.intensity()->value() > 0;
}

void Bloom::Render(PostProcessContext& context, const PostProcessEffectSettings& settings) {
    const auto& bloom = static_cast<const Bloom&>(settings);
    const Ref<Shader> shader = context.resources ? context.resources->bloom : nullptr;
    if (!shader || !shader->isSupported()) return context.CopyThrough();
    const Ref<Material> material = context.materialFor(shader);
    material->SetFloat(_Threshold_ID, bloom.threshold()->value());
    material->SetFloat(_Intensity_ID, bloom.intensity()->value());

    const RenderTextureFormat format = context.source->format();
    std::array<Ref<RenderTexture>, kMostLevels> levels;
    int width = std::max(context.source->width() / 2, 1), height = std::max(context.source->height() / 2, 1);
    int count = 0;
    // A 64x32 source gives levels of 32x16, 16x8 and 8x4, then stops because the next would be
    // 4x2.
    for (; count < kMostLevels; ++count) {
        levels[count] = RenderTexture::GetTemporary(width, height, 0, format);
        const Ref<RenderTexture>& from = count == 0 ? context.source : levels[count - 1];
        Graphics::Blit(from, levels[count], material, count == 0 ? kPrefilter : kDownsample);
        width /= 2, height /= 2;
        if (width < kSmallestSide || height < kSmallestSide) {
            // The break skips the loop's own increment, so the level just filled is counted here.
            ++count;
            break;
        }
    }
    // Each sum needs a fresh texture, since a blit cannot read the texture it writes. Both inputs
    // go back once read, which leaves only `levels[0]` at the end.
    for (int level = count - 1; level > 0; --level) {
        material->SetTexture(_BloomTex_ID, levels[level]);
        const Ref<RenderTexture> larger = RenderTexture::GetTemporary(levels[level - 1]->descriptor());
        Graphics::Blit(levels[level - 1], larger, material, kUpsample);
        RenderTexture::ReleaseTemporary(levels[level - 1]);
        RenderTexture::ReleaseTemporary(levels[level]);
        levels[level - 1] = larger;
        levels[level] = nullptr;
    }
    material->SetTexture(_BloomTex_ID, levels[0]);
    Graphics::Blit(context.source, context.destination, material, kCombine);
    // The material may outlive this call, so it must let go of the temporary texture before that
    // is released.
    material->SetTexture(_BloomTex_ID, nullptr);
    RenderTexture::ReleaseTemporary(levels[0]);
}

} // namespace Engine
