/*
 * Turns an entity's body towards a target rotation a little in each update, and can lay that
 * target on the slope underfoot. TurnTowards and the Tween_ methods store a target and a
 * direction; Move_UpdateRotation then eases the body, and treats a direction other than zero as a
 * pending turn. While slopes are followed, floor probes before and behind the entity refresh the
 * ground normal kept in m_State, which outlives a probe that finds nothing.
 */
#include "world/movement/EntityFacing.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "world/GMEntityManager.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr float kAlignedDegrees = 0.1f;

// The double cross product takes out the part of forward that runs along the normal: for an upward
// normal, (0, 0.6, 0.8) becomes (0, 0, 0.8). Nothing is left when forward is parallel to the
// normal or the normal is zero, and the rotation then stays as it was.
Quaternion Tilted(const Quaternion& rotation, const Vector3& normal) {
    const Vector3 forward = Vector3::Cross(normal, Vector3::Cross(rotation * Vector3::forward(), normal));
    return forward == Vector3() ? rotation : Quaternion::LookRotation(forward, normal);
}

// The rise is a height difference between two floor probes. Both limits are exclusive.
bool IsWithinSlopeLimits(float rise) {
    const Vector2 limits = GMEntityManager::GroundNormalAngle();
    return limits.x < rise && rise < limits.y;
}

} // namespace

Quaternion EntityFacing::m_Move_TargetQuaternion() const {
    if (!m_Move_UseGroundNormal) return sm_Move_TargetQuaternion;
    const Vector3 angles = sm_Move_TargetQuaternion.eulerAngles();
    return Quaternion::Euler(angles.x, angles.y, 0);
}

Quaternion EntityFacing::Upright() const {
    return Quaternion::Euler(0, body().localEulerAngles().y, 0);
}

Quaternion EntityFacing::LookAlong(const Vector3& direction) const {
    const Quaternion look = Quaternion::LookRotation(direction);
    return m_Move_UseGroundNormal ? Tilted(look, m_State.groundNormal) : look;
}

// Judges the rise kept by the last probe. A rise that was out of limits has been stored as 0, so
// then it is 0 that is compared.
bool EntityFacing::IsSlopeWalkable() const {
    return !m_Move_UseGroundNormal || IsWithinSlopeLimits(m_Move_GroundNormal_LastOffsetY);
}

// Starts from the body's present rotation, so that the yaw survives the switch. The flag changes
// last: m_Move_TargetQuaternion still goes by the old one here, and so keeps the roll when slopes
// are switched on.
void EntityFacing::set_useGroundNormal(bool use) {
    if (use == m_Move_UseGroundNormal) return;
    sm_Move_TargetQuaternion = body().localRotation();
    if (use) {
        // Move_GetGroundNormal falls back on this normal when a probe finds no floor, and a zero
        // one would give no tilt.
        if (m_State.groundNormal == Vector3()) TreadOn(position());
        Move_RotationGroundNormal();
    } else {
        AimUpright();
    }
    body().set_localRotation(m_Move_TargetQuaternion());
    m_Move_UseGroundNormal = use;
}

void EntityFacing::Move_StopRotaction() {
    m_Move_TargetDiraction = {};
    sm_Move_TargetQuaternion = m_Mover.useAxisYMove ? Upright() : Quaternion::identity();
}

void EntityFacing::TurnTowards(const Vector3& direction) {
    m_Move_TargetDiraction = direction;
    if (isTurning()) sm_Move_TargetQuaternion = Quaternion::LookRotation(direction);
}

void EntityFacing::Move_UpdateRotation(float deltaTime) {
    if (!isTurning()) {
        const Quaternion target = m_Move_TargetQuaternion();
        // Without a turn the target is still applied in each update, unless the steering moves the
        // entity up or down.
        if (!m_Mover.steering().moveMoveingUD && target != Quaternion::identity()) body().set_localRotation(target);
        return;
    }
    // Only the yaw decides, so a remaining difference in pitch does not keep the turn pending.
    const bool isAligned =
        std::abs(m_Move_TargetQuaternion().eulerAngles().y - body().localEulerAngles().y) < kAlignedDegrees;
    if (isAligned) m_Move_TargetDiraction = {};
    if (m_Move_UseGroundNormal) Move_RotationGroundNormal();
    const Quaternion target = m_Move_TargetQuaternion();
    // With a speed of 10 and a step of 0.02 s, a fifth of the remaining turn is made. The last
    // step sets the target exactly.
    body().set_localRotation(isAligned ? target
                                       : Quaternion::Lerp(body().localRotation(), target, rotactionSpeed * deltaTime));
}

void EntityFacing::Move_RotationGroundNormal() {
    sm_Move_TargetQuaternion = Tilted(sm_Move_TargetQuaternion, Move_GetGroundNormal());
}

// Derives the normal from two floor heights, one reach before and one behind. With a reach of (0,
// 0, 0.5) and floors at 1.2 and 1.0, the rise is 0.2, uphill is (0, 0.2, 1) normalized, and its
// cross product with the right axis is about (0, 0.98, -0.2).
Vector3 EntityFacing::Move_GetGroundNormal() {
    const Quaternion target = m_Move_TargetQuaternion();
    const Vector3 reach = target * Vector3::forward() * GMEntityManager::GroundNormalUnit();
    const auto front = BigWorldUtility::FloorAt(position() + reach);
    const auto back = BigWorldUtility::FloorAt(position() - reach);
    if (!front || !back) return m_State.groundNormal;

    const float rise = *front - *back;
    // A rise out of limits leaves 0 here and the former normal in place.
    m_Move_GroundNormal_LastOffsetY = 0;
    if (IsWithinSlopeLimits(rise)) {
        m_Move_GroundNormal_LastOffsetY = rise;
        const Vector3 uphill = Vector3(2 * reach.x, rise, 2 * reach.z).normalized();
        m_State.groundNormal = Vector3::Cross(uphill, target * Vector3::right());
    }
    return m_State.groundNormal;
}

// The position is read once; a target that moves on later is not tracked.
void EntityFacing::Tween_FaceToTarget(Transform& target, float time, bool isAxisY) {
    Tween_FaceToTarget(target.localPosition(), time, isAxisY);
}

void EntityFacing::Tween_FaceToTarget(Vector3 point, float time, bool isAxisY) {
    Move_StopRotaction();
    const Vector3 way = point - position();
    TurnTowards((isAxisY ? Level(way) : way).normalized());
    if (isTurning()) StartTurn(time);
}

void EntityFacing::Tween_FaceToTargetPoint(float x, float y, float z, float time, bool isAxisY) {
    Tween_FaceToTarget(Vector3(x, y, z), time, isAxisY);
}

// An unknown id leaves a pending turn as it is.
void EntityFacing::Tween_FaceToEntity(int entityId, float time, bool isAxisY) {
    if (const Ref<GMEntity> other = GMEntityManager::GetEntity(entityId))
        Tween_FaceToTarget(*other->transform(), time, isAxisY);
}

void EntityFacing::Tween_SetAngle(float x, float y, float z, float time) {
    sm_Move_TargetQuaternion = Quaternion::Euler(x, y, z);
    // Move_UpdateRotation only tests this for zero, so the angles merely mark the turn as pending.
    m_Move_TargetDiraction = {x, y, z};
    StartTurn(time);
}

void EntityFacing::StartTurn(float time) {
    // A step of 1 makes the share equal to the whole rotactionSpeed.
    if (time <= 0)
        Move_UpdateRotation(1);
    else
        rotactionSpeed = time;
}

void EntityFacing::Tween_SetScale(float x, float y, float z, float time, int ease) {
    // Two running tweens would both write the scale.
    if (m_ScaleTween) m_ScaleTween->Kill();
    m_ScaleTween = TweenShortcuts::TweenScale(body(), Vector3(x, y, z), time)->SetEase(Ease(ease));
}

void EntityFacing::Tween_Release() {
    if (m_Entity.transform()) Tweens::Kill(m_Entity.transform());
}

void EntityFacing::Reset() {
    // Switching off writes the body's rotation, which needs a transform; the next line clears the
    // flag where there is none.
    if (m_Entity.transform()) set_useGroundNormal(false);
    m_Move_UseGroundNormal = false;
    // The object's next entity must not finish this one's turn.
    m_Move_TargetDiraction = {};
    sm_Move_TargetQuaternion = Quaternion::identity();
    m_ScaleTween = nullptr;
}

} // namespace BigWorld
