/*
 * Blurs the camera's picture by an amount that pulses over time. While the effect is on, each
 * picture first advances the pulse, which sets blurSize, and then goes through a chain of passes
 * in shrunken temporary textures. If the effect is off or its shader is not found, the picture is
 * copied unchanged.
 */
#include "render/camera/CameraTrick.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"

using namespace Engine;

namespace {

// The values are the pass numbers given to Graphics::Blit, so their order must match the shader's
// passes.
enum Pass { kShrink, kVertical, kHorizontal };
constexpr int kMostHalvings = 16;

} // namespace

void CameraTrick::set_IsDynamicBlur(bool dynamic) {
    m_isDynamicBlur = dynamic;
    ResetParameter();
}

void CameraTrick::ResetParameter() {
    blurSize = 0;
    BeginRise(0);
}

void CameraTrick::BeginRise(size_t index) {
    isIncreasing = true;
    totaltime = 0;
    curBlurIndex = index < parameter.size() ? index : 0;
    if (parameter.empty()) return;
    blurSizeMax = parameter[curBlurIndex].mblurMaxSize;
    blurRate = parameter[curBlurIndex].mblurSpeed;
}

// Runs totaltime up to blurRate and back to 0, and blurSize follows in proportion: with a rate of
// 2 and a maximum of 3, 0.5 seconds give 0.75. The frames that turn the pulse round leave blurSize
// as it was.
void CameraTrick::Pulse(float deltaTime) {
    totaltime += isIncreasing ? deltaTime : -deltaTime;
    if (isIncreasing && totaltime > blurRate) {
        totaltime = blurRate;
        isIncreasing = false;
    } else if (!isIncreasing && totaltime <= 0) {
        BeginRise(curBlurIndex + 1);
    } else if (blurRate > 0) {
        blurSize = totaltime * blurSizeMax / blurRate;
    }
}

void CameraTrick::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (std::exchange(isReset, false)) ResetParameter();
    if (!m_isDynamicBlur) return Graphics::Blit(source, destination);

    Pulse(Time::deltaTime());
    if (!m_BlurMaterial) {
        const Ref<Shader> shader = XShader::GetShader("X_Shader/P_PosEffect/FastBlur");
        if (!shader) return Graphics::Blit(source, destination);
        m_BlurMaterial = New<Material>(shader);
    }
    Blur(source, destination);
}

void CameraTrick::Blur(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const int halvings = Math::ClampInt(downsample, 0, kMostHalvings);
    // A texel of the shrunken picture covers more of the source, so the spread shrinks alike: two
    // halvings make 3 into 0.75.
    const float size = blurSize / float(1 << halvings);
    Ref<RenderTexture> current = source;
    const auto draw = [&](Pass pass, float spread, const char* name) {
        const auto next = RenderTexture::GetTemporary(std::max(source->width() >> halvings, 1),
                                                      std::max(source->height() >> halvings, 1), 0, source->format());
        next->set_name(name);
        current->set_filterMode(FilterMode::Bilinear);
        m_BlurMaterial->SetVector("_Parameter", {spread, -spread, 0, 0});
        Graphics::Blit(current, next, m_BlurMaterial, pass);
        if (current != source) RenderTexture::ReleaseTemporary(current);
        current = next;
    };

    draw(kShrink, size, "CameraTrick1");
    for (int i = 0; i < blurIterations; ++i) {
        draw(kVertical, size + float(i), "CameraTrick2");
        draw(kHorizontal, size + float(i), "CameraTrick3");
    }
    current->set_filterMode(FilterMode::Bilinear);
    Graphics::Blit(current, destination);
    // The shrink pass has run even with no iterations, so current is a temporary here and not the
    // caller's source.
    RenderTexture::ReleaseTemporary(current);
}
