// How the rig reaches the wanted yaw and pitch.

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

namespace {

constexpr float kArrivalAngle = 0.1f;
/// A turn towards an attack target keeps its own pace until it is this near.
constexpr float kSettledAngle = 5;

/// From 0 to 360, so that what lies above the horizon is beyond every limit and causes no tilt.
float PitchOf(const Vector3& direction) {
    return Quaternion::LookRotation(direction).eulerAngles().x;
}

/// One step of a turn at an even pace, which remembers where it began until it has arrived.
Quaternion TurnUniformly(const Quaternion& now, const Quaternion& goal, float step, std::optional<Quaternion>& start,
                         float& progress) {
    // Each step is measured from this fixed start, which makes the pace even: with a step of 0.1
    // the turn arrives after about ten calls. Lerping from the present rotation would slow down
    // instead.
    if (!start) start = now;
    progress += step;
    const Quaternion next = Quaternion::Lerp(*start, goal, progress);
    if (Quaternion::Angle(next, goal) < kArrivalAngle) {
        start.reset();
        progress = 0;
    }
    return next;
}

} // namespace

void MMOCamera::set_IsUniformVelocity(bool uniform) {
    m_isUniformVelocity = uniform;
    // Starts and progress are cleared together, as an old start with a progress of 0 would throw
    // the rig back to where the earlier turn began.
    m_UniformYawStart = m_UniformPitchStart = std::nullopt;
    progress = xProgress = 0;
}

void MMOCamera::TweenTurnSmoothing(float endValue, float time) {
    // A tween that replaces another must not take that one's passing value for the one to go back to.
    if (m_SmoothingTween)
        m_SmoothingTween->Kill();
    else
        temp_TurnSmoothing = TurnSmoothing;
    // The tween may outlive the rig, so it holds only a weak reference.
    m_SmoothingTween = Tweens::Between(TurnSmoothing, endValue, time, [self = WeakRef<MMOCamera>(this)](float value) {
        if (self) self->TurnSmoothing = value;
    });
}

// Puts back the pace from before the first of a run of tweens: if 5 is tweened to 1 and, on the
// way at 3, to 8, it returns to 5.
void MMOCamera::resetTurnSmoothing() {
    if (!m_SmoothingTween) return;
    std::exchange(m_SmoothingTween, nullptr)->Kill();
    TurnSmoothing = temp_TurnSmoothing;
}

void MMOCamera::Turn(float deltaTime) {
    const bool isSwinging = tailSwing.Advance(*transform(), *Target, RotateAngles.y, deltaTime);
    // Must come before either way of turning, since it may overwrite the yaw in RotateAngles.y
    // that both head for.
    const bool isLooking = AimAtAttackTarget();
    m_IsAutoOptimizeAttackViewing = false;
    if (turnSmoothing || (TurnSmoothing > 0 && !isSwinging)) return TurnSmoothly(isLooking, deltaTime);

    const Quaternion pitch = Quaternion::Euler(RotateAngles.x, 0, 0);
    // Reached with no input turn pending, while the tail swings or smoothing is off. The yaw jumps
    // to its goal, but the pitch still eases if TurnSmoothing is above 0.
    m_Pivot->set_localRotation(
        TurnSmoothing > 0 ? Quaternion::Lerp(m_Pivot->localRotation(), pitch, TurnSmoothing * deltaTime) : pitch);
    transform()->set_localEulerAngles({0, RotateAngles.y, 0});
}

bool MMOCamera::AimAtAttackTarget() {
    if (!AutoLookAttackTarget || !HasAttackTarget()) return false;
    const Vector3 offset = AttackTarget->position() - Target->position();
    if (offset.magnitude() < AttackToTargetDis) return false;
    float angle = 0;
    Vector3 axis;
    Quaternion::LookRotation(offset.normalized()).ToAngleAxis(angle, axis);
    // For a level offset the axis points straight up or down, so the product is a signed yaw: a
    // quarter turn right gives 90, left gives -90.
    RotateAngles.y = angle * axis.y;
    isToPlayer = true;
    return true;
}

float MMOCamera::PitchThatShowsAttackTarget(float pitch) {
    if (!AutoOptimizeAttackTargetView || !HasAttackTarget()) return pitch;
    const Ref<Transform> eye = m_camera->transform();
    const float topPitch = PitchOf(eye->forward() + eye->up() * std::tan(m_camera->fieldOfView / 2 * Math::kDegToRad));
    const float aimPitch = PitchOf(AttackTarget->position() + AutoOptimizeAttackTargetPosition - eye->position());
    // At this pitch the point lies on the upper edge of the picture.
    const float steepest = PitchOf(eye->forward()) - topPitch + aimPitch;
    if (topPitch >= ZoomRotateXMax || steepest <= ZoomRotateXMin) return pitch;
    // With a field of view of 60 and a pitch of 40 the upper edge is at 10, so a point at 5 gives
    // 40 - 10 + 5 = 35. A point 10 degrees above the horizon counts as 350 and gives 380, so the
    // minimum leaves 40.
    pitch = std::min(pitch, steepest);
    m_IsAutoOptimizeAttackViewing = std::abs(RotateAngles.x - pitch) > 1;
    return pitch;
}

void MMOCamera::TurnSmoothly(bool isLooking, float deltaTime) {
    const Quaternion pitchGoal = Quaternion::Euler(PitchThatShowsAttackTarget(RotateAngles.x), 0, 0);
    const Quaternion yawGoal = Quaternion::Euler(0, RotateAngles.y, 0);
    const float step = TurnSmoothing * deltaTime;

    const Quaternion yaw = NextYaw(yawGoal, isLooking, deltaTime);
    const Quaternion pitch =
        m_isUniformVelocity ? TurnUniformly(m_Pivot->localRotation(), pitchGoal, step, m_UniformPitchStart, xProgress)
                            : Quaternion::Lerp(m_Pivot->localRotation(), pitchGoal, step);
    transform()->set_localRotation(yaw);
    m_Pivot->set_localRotation(pitch);

    // The turn ends only when both angles have arrived. A uniform velocity requested while the rig
    // is already at its goal is dropped here too, so the goal has to change before the next step.
    if (Quaternion::Angle(pitch, pitchGoal) >= kArrivalAngle || Quaternion::Angle(yaw, yawGoal) > kArrivalAngle) return;
    resetTurnSmoothing();
    set_IsUniformVelocity(false);
    turnSmoothing = false;
}

Quaternion MMOCamera::NextYaw(const Quaternion& goal, bool isLooking, float deltaTime) {
    const Quaternion now = transform()->localRotation();
    if (isToPlayer) {
        // The pace grows as the goal nears: 90 degrees away it is half of AttackToTargetSpeed.
        const float nearness = 1 - Quaternion::Angle(now, goal) / 180;
        const Quaternion next = Quaternion::Lerp(now, goal, AttackToTargetSpeed * deltaTime * nearness);
        if (!isLooking && Quaternion::Angle(next, goal) < kSettledAngle) isToPlayer = false;
        return next;
    }
    const float step = TurnSmoothing * deltaTime;
    return m_isUniformVelocity ? TurnUniformly(now, goal, step, m_UniformYawStart, progress)
                               : Quaternion::Slerp(now, goal, step);
}
