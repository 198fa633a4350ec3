/*
 * Draws the bloom with one material in three stages: a bright pass into a quarter-size texture,
 * rounds of vertical and horizontal blur, and a combine with the full-size source. Settings reach
 * the shader as material properties, so they are set before the Blit that uses them. One temporary
 * texture carries the result from stage to stage, and each blur replaces it with its own output.
 */
#include "render/imageeffects/Bloom.h"

#include "engine/render/Graphics.h"

#include <algorithm>

using namespace Engine;

namespace XImageEffects {

namespace {

enum Pass { kBrightPass = 0, kBlurVertical = 1, kBlurHorizontal = 2, kCombine = 3 };
constexpr int kMostIterations = 4;

const int _Parameter_ID = Shader::PropertyToID("_Parameter");
const int _Bloom_ID = Shader::PropertyToID("_Bloom");
const int _Tonemapping_ID = Shader::PropertyToID("_Tonemapping");

} // namespace

void Bloom::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const int width = std::max(source->width() / 4, 1), height = std::max(source->height() / 4, 1);
    Ref<RenderTexture> bloom = RenderTexture::GetTemporary(width, height, 0, source->format());
    m_Material->SetVector(_Parameter_ID, {blurSize, 0, threshold, intensity});
    Graphics::Blit(source, bloom, m_Material, kBrightPass);
    for (int i = 0; i < std::clamp(blurIterations, 1, kMostIterations); ++i) {
        // The blur widens by one each round: blurSize 1 with three iterations blurs with 1, 2 and
        // 3.
        m_Material->SetVector(_Parameter_ID, {blurSize + float(i), 0, threshold, intensity});
        for (const Pass pass : {kBlurVertical, kBlurHorizontal}) {
            const Ref<RenderTexture> blurred = RenderTexture::GetTemporary(width, height, 0, source->format());
            Graphics::Blit(bloom, blurred, m_Material, pass);
            RenderTexture::ReleaseTemporary(bloom);
            bloom = blurred;
        }
    }
    m_Material->SetTexture(_Bloom_ID, bloom);
    m_Material->SetVector(_Tonemapping_ID, {tonemapping.x, tonemapping.y, tonemapping.z, 0});
    Graphics::Blit(source, destination, m_Material, kCombine);
    // The material outlives this call, so it drops the texture before that goes back to the pool.
    m_Material->SetTexture(_Bloom_ID, nullptr);
    RenderTexture::ReleaseTemporary(bloom);
}

} // namespace XImageEffects
