#pragma once

#include "world/movement/MoverPart.h"

namespace Engine {
class Tween;
}

namespace BigWorld {

/// Turns an entity towards a target rotation, tilted to the slope if asked, and tweens its scale.
class EntityFacing : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// The share of the remaining turn that is made per second.
    float rotactionSpeed = 10;
    /// Tilts the entity to the slope. A change takes effect at once.
    bool useGroundNormal() const { return m_Move_UseGroundNormal; }
    void set_useGroundNormal(bool use);

    void Move_StopRotaction();

    /// A `time` of 0 or less turns at once; any other becomes `rotactionSpeed`, for later turns too. With `isAxisY`
    /// heights are ignored.
    void Tween_FaceToTarget(Engine::Transform& target, float time = 0.2f, bool isAxisY = true);
    void Tween_FaceToTarget(Engine::Vector3 point, float time = 0.2f, bool isAxisY = true);
    void Tween_FaceToTargetPoint(float x, float y, float z, float time = 0.2f, bool isAxisY = true);
    void Tween_FaceToEntity(int entityId, float time = 0, bool isAxisY = true);
    /// Euler angles; three zeros start no turn.
    void Tween_SetAngle(float x, float y, float z, float time = 2);
    void Tween_SetScale(float x, float y, float z, float time = 2, int ease = 0);
    /// Kills every tween of the entity's transform.
    void Tween_Release();

    HOST_ONLY bool isTurning() const { return m_Move_TargetDiraction != Engine::Vector3(); }
    /// Without roll while the entity follows the slope.
    HOST_ONLY Engine::Quaternion m_Move_TargetQuaternion() const;
    /// The present yaw alone.
    HOST_ONLY Engine::Quaternion Upright() const;
    /// The look along a direction, laid on the ground last found if the entity follows the slope.
    HOST_ONLY Engine::Quaternion LookAlong(const Engine::Vector3& direction) const;
    /// Whether the slope last probed lets the entity walk on.
    HOST_ONLY bool IsSlopeWalkable() const;

    /// A zero direction ends the turn and keeps the target rotation.
    HOST_ONLY void TurnTowards(const Engine::Vector3& direction);
    HOST_ONLY void AimUpright() { sm_Move_TargetQuaternion = Upright(); }
    HOST_ONLY void Move_RotationGroundNormal();
    HOST_ONLY void Move_UpdateRotation(float deltaTime);
    HOST_ONLY void Reset();

private:
    void StartTurn(float time);
    Engine::Vector3 Move_GetGroundNormal();

    /// Zero when no turn is pending.
    Engine::Vector3 m_Move_TargetDiraction;
    /// The identity, with no turn pending, means that there is no target.
    Engine::Quaternion sm_Move_TargetQuaternion;
    bool m_Move_UseGroundNormal = false;
    float m_Move_GroundNormal_LastOffsetY = 0;
    Ref<Engine::Tween> m_ScaleTween;
};

} // namespace BigWorld
