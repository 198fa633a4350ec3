/*
 * Each play records its direction and slides the target's local position to the matching point.
 */
#include "ui/widgets/SlideTween.h"

#include "engine/tween/TweenShortcuts.h"

using namespace Engine;

namespace {

constexpr float kOppositeSeconds = 0.3f;

} // namespace

void SlideTween::Play(bool isOn, float duration) {
    // Recorded even without a target, so PlayOpposite still alternates.
    isBegin = isOn;
    if (!MoveTarget) return;
    TweenShortcuts::TweenLocalPosition(*MoveTarget, isOn ? forwardPoint : backPoint, duration)->SetEase(Ease::InQuint);
}

void SlideTween::PlayOpposite() {
    Play(!isBegin, kOppositeSeconds);
}

void SlideTween::Stop() {
    if (MoveTarget) TweenShortcuts::KillTweens(*MoveTarget);
}
