/*
 * Show and Hide only set a target and, for a timed Show, a deadline; OnUpdate then moves
 * lerpFactor toward that target, and Draw hands the current value to RadialBlurDrawing. bEnabled
 * stays set from Show until lerpFactor is back at exactly 0, so the fade-out is still updated and
 * drawn after Hide.
 */
#include "render/quality/RadialBlurEffect2.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"
#include "render/imageeffects/RadialBlurDrawing.h"

using namespace Engine;

namespace {

constexpr const char* kShaderName = "X_Shader/P_PosEffect/RadialBlur";
constexpr float kUntilHidden = -1;

} // namespace

void RadialBlurEffect2::OnCreate() {
    if (XShader::isInitSuccessful) {
        shader = XShader::GetShader(kShaderName);
        return;
    }
    // Held weakly, so a component that is gone before the registry is ready is skipped instead of
    // being kept alive by the waiting callback.
    const WeakRef<RadialBlurEffect2> later(this);
    XShader::onShaderInitFinish.Add([later] {
        if (const Ref<RadialBlurEffect2> alive = later.Lock()) alive->shader = XShader::GetShader(kShaderName);
    });
}

void RadialBlurEffect2::Show(float lerp, float time) {
    set_enabled(true);
    // A blur meant to stay until Hide must not end at the deadline of an earlier Show.
    isUseTimeControll = time != kUntilHidden;
    if (isUseTimeControll) {
        showTime = time;
        startTime = Time::realtimeSinceStartup();
    }
    targetLerp = lerp;
    bEnabled = true;
}

void RadialBlurEffect2::Hide() {
    targetLerp = 0;
    isUseTimeControll = false;
}

void RadialBlurEffect2::OnUpdate() {
    if (!bEnabled) return;
    // The step comes before the test for 0: a fresh Show starts from 0 and would otherwise be
    // switched off in its first update.
    lerpFactor = RadialBlurDrawing::Ease(lerpFactor, targetLerp, Time::deltaTime() * lerpSpeed);
    if (isUseTimeControll && Time::realtimeSinceStartup() - startTime > showTime) {
        targetLerp = 0;
        isUseTimeControll = false;
    }
    if (lerpFactor == 0) {
        bEnabled = false;
        set_enabled(false);
    }
}

void RadialBlurEffect2::Draw(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                             const Ref<Material>& material) {
    if (!bEnabled) return Graphics::Blit(source, destination);
    RadialBlurDrawing::Draw({blurFactor, lerpFactor, downSampleFactor, blurCenter}, material, source, destination,
                            "RadialBlurEffect2_1", "RadialBlurEffect2_2");
}
