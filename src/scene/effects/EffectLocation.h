#pragma once

#include "engine/scene/Transform.h"

namespace BigWorld {

class PEffect;

/// The ordinary placement of an effect's holder, against a reference: its entity, a bone of that, or the owner target.
///
/// The position and the rotation are taken at a first placement, and after that only under their constraints. The play
/// call makes the first placement itself, so a later offset shows only with a constraint, in world space, or after
/// Localtion_SetTouchFloor. The scale is taken at every placement.
class EffectLocation {
public:
    HOST_ONLY explicit EffectLocation(PEffect& effect) : m_Effect(effect) {}
    EffectLocation(const EffectLocation&) = delete;

    /// The offset, the Euler degrees and the scale.
    void Location_SetRTS(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz);
    /// With any of the three it is placed in every step.
    void Location_SetConstraint(bool pos, bool rotation, bool scale);
    void Location_SetScale(float x, float y, float z);
    void Location_SetAngle(float x, float y, float z);
    /// A positive value replaces the scale by that many times the entity's volume radius.
    void Location_SetSyncTargetVolumeRadius(float value);
    /// Lowers the reference onto the ground, and makes the next placement a first one.
    void Localtion_SetTouchFloor(bool value);
    /// These two also place it at once. In world space there is no reference, and the offset is the position.
    void Location_SetWorldSpace(bool value);
    void Location_SetPosition(float x, float y, float z);

    /// Has it placed in the next step, which outside world space also restarts its particles.
    void Location_Dirt() { m_Settings.isDirty = true; }
    void Location_Update_Position();
    void Location_ReleaseCache() { m_Settings = {}; }
    void Location_Release() { m_Settings = {}; }

    HOST_ONLY void Location_Init();
    HOST_ONLY void Location_Update();

private:
    struct Settings {
        Engine::Vector3 offset;
        Engine::Vector3 angle;
        Engine::Vector3 scale = Engine::Vector3::one();
        bool positionConstraint = false;
        bool rotationConstraint = false;
        bool scaleConstraint = false;
        bool worldSpace = false;
        bool touchFloor = false;
        float radiusFactor = 0;
        bool isDirty = false;
        bool isFirst = false;
    };

    Ref<Engine::Transform> Reference() const;
    Engine::Matrix4x4 FrameOf(const Ref<Engine::Transform>& reference) const;
    void PlaceIn(const Engine::Matrix4x4& frame);
    void ScaleBy(const Engine::Vector3& referenceScale);

    PEffect& m_Effect;
    Settings m_Settings;
};

} // namespace BigWorld
