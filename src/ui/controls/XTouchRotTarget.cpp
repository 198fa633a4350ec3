/*
 * Turns drag movement into rotation tweens on the target, by one of two paths that isHeadRotate
 * selects. The body path adds a yaw for each drag event and checks the limits as the tween runs;
 * the head path keeps its own angles in headRotate and tweens towards them.
 */
#include "ui/controls/XTouchRotTarget.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/events/PointerEvent.h"

using namespace Engine;

namespace XGUI {

void XTouchRotTarget::OnDrag(const Ref<PointerEvent>& event) {
    if (!target) return;
    if (isHeadRotate)
        TurnHead(event->delta);
    else
        TurnBody(event->delta);
}

void XTouchRotTarget::TurnBody(Vector2 delta) {
    TweenShortcuts::TweenLocalRotation(*target, {0, -delta.x * speed, 0}, time, RotateMode::Additive)
        ->SetEase(ease)
        ->OnUpdate({this, &XTouchRotTarget::LimitYaw});
}

// Yaw is read as 0 to 360, so below 180 is the left side and above it the right. With limitRight
// 30, a yaw of 320 is 40 to the right and is set back to 330. A limitLeft of 0 allows no turn to
// the left.
void XTouchRotTarget::LimitYaw() {
    if (!limitRotate || !target) return;
    const float yaw = target->localEulerAngles().y;
    if (yaw > 0 && yaw < 180 && yaw > limitLeft)
        target->set_localEulerAngles({0, limitLeft, 0});
    else if (yaw > 180 && limitRight > 0 && 360 - yaw > limitRight)
        target->set_localEulerAngles({0, 360 - limitRight, 0});
}

void XTouchRotTarget::TurnHead(Vector2 delta) {
    if (std::abs(headRotate.y) > 360) headRotate.y -= std::copysign(360.0f, headRotate.y);
    const Vector3 headAngles = headRotate + Vector3(delta.y, delta.x, 0) * time;
    headRotate = Vector3::Slerp(headRotate, headAngles, speed * Time::deltaTime());
    // Clamping the stored pitch, not just the tweened one, keeps drags beyond a bound from piling
    // up and having to be undone.
    headRotate.x = Math::Clamp(headRotate.x, DownBound, UpBound);
    TweenShortcuts::TweenLocalRotation(*target, headRotate, time)->SetEase(ease);
}

void XTouchRotTarget::StopRotation() {
    if (!target) return;
    TweenShortcuts::KillTweens(*target);
    target->set_localEulerAngles(Vector3::zero());
}

// Set isHeadRotate before the call, since it decides between saving and restoring. Two head calls
// in a row would save the head's values over the body's.
void XTouchRotTarget::SetHeadRotate(float pUp, float pDown, float pTimes, float pSpeed) {
    if (!isHeadRotate) {
        speed = oldSpeed;
        ease = oldEase;
        time = oldTime;
        return;
    }
    oldSpeed = std::exchange(speed, pSpeed);
    oldEase = std::exchange(ease, Ease{});
    oldTime = std::exchange(time, pTimes);
    UpBound = pUp;
    DownBound = pDown;
    headRotate = Vector3::zero();
}

} // namespace XGUI
