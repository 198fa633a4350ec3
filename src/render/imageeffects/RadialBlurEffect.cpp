/*
 * Fades a radial blur in and out: Show sets a target, OnUpdate eases lerpFactor towards it, and
 * RenderImage draws with the current value.
 */
#include "render/imageeffects/RadialBlurEffect.h"

#include "engine/scene/Time.h"
#include "render/imageeffects/RadialBlurDrawing.h"

using namespace Engine;

namespace XImageEffects {

namespace {

// The share of the gap that closes per second.
constexpr float kEaseSpeed = 3;

} // namespace

void RadialBlurEffect::Show(float lerp) {
    set_enabled(true);
    // lerpFactor is left alone, so a call in the middle of a fade carries on from the present
    // strength without a jump.
    targetLerp = lerp;
    bEnabled = true;
}

void RadialBlurEffect::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    RadialBlurDrawing::Draw({blurFactor, lerpFactor, downSampleFactor, blurCenter}, m_Material, source, destination,
                            "RadialBlurEffect.rt1", "RadialBlurEffect.rt2");
}

void RadialBlurEffect::OnUpdate() {
    if (!bEnabled) return;
    lerpFactor = RadialBlurDrawing::Ease(lerpFactor, targetLerp, Time::deltaTime() * kEaseSpeed);
    // Ease lands exactly on its target, so the test for 0 holds once a fade started by Show(0)
    // ends, and the component stops costing a pass.
    if (lerpFactor == 0) {
        bEnabled = false;
        set_enabled(false);
    }
}

} // namespace XImageEffects
