/*
 * Holds the drawing and easing steps as functions without state of their own, so the caller keeps
 * the material and the eased value between frames. Draw works on two small temporaries, sized by
 * Shrink, and leaves the source untouched for the final mix.
 */
#include "render/imageeffects/RadialBlurDrawing.h"

#include "engine/base/Math.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

constexpr float kSnapGap = 0.02f;
constexpr int kLargestShift = 30;

const int _BlurFactor_ID = Shader::PropertyToID("_BlurFactor");
const int _BlurCenter_ID = Shader::PropertyToID("_BlurCenter");
const int _BlurTex_ID = Shader::PropertyToID("_BlurTex");
const int _LerpFactor_ID = Shader::PropertyToID("_LerpFactor");

} // namespace

void RadialBlurDrawing::Draw(const Settings& settings, const Ref<Material>& material, const Ref<RenderTexture>& source,
                             const Ref<RenderTexture>& destination, const char* firstName, const char* secondName) {
    const int width = Shrink(source->width(), settings.downSampleFactor);
    const int height = Shrink(source->height(), settings.downSampleFactor);
    const Ref<RenderTexture> first = RenderTexture::GetTemporary(width, height, 0, source->format());
    const Ref<RenderTexture> second = RenderTexture::GetTemporary(width, height, 0, source->format());
    first->set_name(firstName);
    second->set_name(secondName);
    Graphics::Blit(source, first);
    material->SetFloat(_BlurFactor_ID, settings.blurFactor);
    material->SetVector(_BlurCenter_ID, {settings.blurCenter.x, settings.blurCenter.y, 0, 0});
    // The smear reads `first` and writes `second`, since a pass should not sample the texture it
    // renders into.
    Graphics::Blit(first, second, material, 0);
    material->SetTexture(_BlurTex_ID, second);
    material->SetFloat(_LerpFactor_ID, settings.lerpFactor);
    Graphics::Blit(source, destination, material, 1);
    material->SetTexture(_BlurTex_ID, nullptr);
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(second);
}

float RadialBlurDrawing::Ease(float value, float target, float fraction) {
    if (value == target) return value;
    // Closing a fraction of the gap each frame would only creep towards the target, so the last
    // step lands on it exactly: 0.015 with target 0 becomes 0. Callers can then compare with ==.
    if (std::abs(target - value) < kSnapGap) return target;
    // From 0 to 1 with fraction 0.05 this gives 0.05, then 0.0975. The cap keeps a long frame from
    // overshooting the target.
    return value + (target - value) * std::min(fraction, 1.0f);
}

int RadialBlurDrawing::Shrink(int size, int shift) {
    // 1920 with shift 2 gives 480, while 3 with shift 2 gives 0 and is raised to 1. The clamp
    // matters because shifting an int by a negative count, or by its full width, is undefined.
    return std::max(size >> std::clamp(shift, 0, kLargestShift), 1);
}
