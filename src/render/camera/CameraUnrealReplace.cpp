/*
 * Fades grey in over several updates, by writing a growing amount to the object's CameraUnreal
 * until it reaches 0.8.
 */
#include "render/camera/CameraUnrealReplace.h"

#include "engine/scene/Time.h"
#include "render/imageeffects/CameraUnreal.h"

using namespace Engine;

void CameraUnrealReplace::SetGrayUnreal(bool isGray) {
    m_isGray = isGray;
    lerpValue = 0;
    if (!isGray) Apply(0);
}

void CameraUnrealReplace::OnUpdate() {
    constexpr float kFullGrey = 0.8f;
    if (!m_isGray) return;
    // At a speed of 5, a frame of 0.02 seconds adds 0.1, so the fade takes about 0.16 seconds.
    lerpValue = std::min(lerpValue + Time::deltaTime() * float(Speed), kFullGrey);
    m_isGray = lerpValue < kFullGrey;
    Apply(lerpValue);
}

void CameraUnrealReplace::Apply(float amount) {
    if (const auto effect = GetComponent<XImageEffects::CameraUnreal>()) effect->grayScaleAmount = amount;
}
