/*
 * Places an effect's holder relative to a reference transform, or directly in world space. The
 * setters store values and mark the placement dirty, and Location_Update carries it out when
 * something is dirty, first or constrained. A placement builds a frame from the reference, derives
 * position and rotation from it, then sets the scale. The dirty and first flags steer all of these
 * steps and are cleared only at the end.
 */
#include "scene/effects/EffectLocation.h"

#include "scene/effects/EffectComponents.h"
#include "scene/effects/PEffect.h"
#include "world/GMEntity.h"
#include "world/movement/BigWorldUtility.h"

using namespace Engine;

namespace BigWorld {

void EffectLocation::Location_SetRTS(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy,
                                     float sz) {
    m_Settings.offset = {px, py, pz};
    Location_SetAngle(rx, ry, rz);
    Location_SetScale(sx, sy, sz);
}

void EffectLocation::Location_SetConstraint(bool pos, bool rotation, bool scale) {
    m_Settings.positionConstraint = pos;
    m_Settings.rotationConstraint = rotation;
    m_Settings.scaleConstraint = scale;
    Location_Dirt();
}

void EffectLocation::Location_SetScale(float x, float y, float z) {
    m_Settings.scale = {x, y, z};
    Location_Dirt();
}

void EffectLocation::Location_SetAngle(float x, float y, float z) {
    m_Settings.angle = {x, y, z};
    Location_Dirt();
}

void EffectLocation::Location_SetSyncTargetVolumeRadius(float value) {
    m_Settings.radiusFactor = value;
    Location_Dirt();
}

void EffectLocation::Localtion_SetTouchFloor(bool value) {
    m_Settings.touchFloor = value;
    // Position and rotation are otherwise taken only under their constraints, so this flag is what
    // lets the new floor setting move an unconstrained holder.
    m_Settings.isFirst = true;
    Location_Dirt();
}

void EffectLocation::Location_SetWorldSpace(bool value) {
    m_Settings.worldSpace = value;
    Location_Update_Position();
    // The placement above clears the dirty flag, so marking it must come afterwards for the next
    // step to place the holder once more.
    Location_Dirt();
}

void EffectLocation::Location_SetPosition(float x, float y, float z) {
    m_Settings.offset = {x, y, z};
    Location_Update_Position();
    Location_Dirt();
}

void EffectLocation::Location_Init() {
    // Called for its side effect as well: it marks the coming placement as a first one. It also
    // means that floor contact has to be requested after this call.
    Localtion_SetTouchFloor(false);
    Location_Update_Position();
}

void EffectLocation::Location_Update() {
    // An unconstrained effect costs nothing here once it has been placed.
    const bool follows = m_Settings.positionConstraint || m_Settings.rotationConstraint || m_Settings.scaleConstraint;
    if (follows || m_Settings.isDirty || m_Settings.isFirst) Location_Update_Position();
}

void EffectLocation::Location_Update_Position() {
    // World space takes position, angles and scale as they are. Constraints and the radius factor
    // play no part, and particles are not restarted.
    if (m_Settings.worldSpace) {
        m_Effect.transform()->SetPositionAndRotation(m_Settings.offset, Quaternion::Euler(m_Settings.angle));
        m_Effect.transform()->set_localScale(m_Settings.scale);
    } else {
        const Ref<Transform> reference = Reference();
        PlaceIn(FrameOf(reference));
        ScaleBy(reference ? reference->lossyScale() : Vector3::one());
    }
    // PlaceIn and ScaleBy both read these flags, so they may not be cleared any earlier.
    m_Settings.isDirty = m_Settings.isFirst = false;
}

Ref<Transform> EffectLocation::Reference() const {
    const Ref<GMEntity> entity = m_Effect.GetGMEntity();
    // The entity wins over the owner target, which serves only when no entity is found. The result
    // can be null, and the callers allow for that.
    return entity ? PEffect::AnchorOn(*entity, m_Effect.boneName().value_or("")) : m_Effect.ownerTarget();
}

Matrix4x4 EffectLocation::FrameOf(const Ref<Transform>& reference) const {
    // This applies the offset and the angles twice, and content is tuned to that.
    if (!reference) return Matrix4x4::TRS(m_Settings.offset, Quaternion::Euler(m_Settings.angle), m_Settings.scale);

    Vector3 origin = reference->position();
    // Only the height changes, and where no floor is found it stays that of the reference.
    if (m_Settings.touchFloor) origin.y = BigWorldUtility::FloorAt(origin).value_or(origin.y);
    return Matrix4x4::TRS(origin, reference->rotation(), reference->lossyScale());
}

void EffectLocation::PlaceIn(const Matrix4x4& frame) {
    Transform& holder = *m_Effect.transform();
    // The offset is in the reference's own space. With an unrotated reference at (10, 0, 0) and
    // scale 2, an offset of (1, 0, 0) puts the holder at (12, 0, 0).
    if (m_Settings.isFirst || m_Settings.positionConstraint)
        holder.set_position(frame.MultiplyPoint3x4(m_Settings.offset));
    if (!m_Settings.isFirst && !m_Settings.rotationConstraint) return;

    // The rotation is rebuilt from the forward direction alone, so a roll about that axis is not
    // carried over. With zero angles the frame's rotation is taken whole instead.
    const Vector3 facing = frame.MultiplyVector(Quaternion::Euler(m_Settings.angle) * Vector3::forward());
    holder.set_rotation(m_Settings.angle == Vector3::zero() ? frame.rotation() : Quaternion::LookRotation(facing));
}

void EffectLocation::ScaleBy(const Vector3& referenceScale) {
    Vector3 scale = m_Settings.scale;
    if (m_Settings.radiusFactor > 0) {
        const Ref<GMEntity> entity = m_Effect.GetGMEntity();
        // An entity radius of 0.5 and a factor of 3 give 1.5 on each axis, and a reference scale
        // of 2 then makes it 3. Without an entity the radius counts as 1.
        scale = Vector3::one() * ((entity ? entity->volumeRadius() : 1) * m_Settings.radiusFactor);
    }

    // Particles are stopped before the scale changes and played after it, so they start at the new
    // size. Placements caused by a constraint alone skip this, or the particles would restart in
    // every step.
    const bool restarts = m_Settings.isDirty || m_Settings.isFirst;
    if (restarts) m_Effect.components().ParticleProperty_Stop(true);
    m_Effect.transform()->set_localScale(Vector3::Scale(referenceScale, scale));
    if (restarts) m_Effect.components().ParticleProperty_Play();
}

} // namespace BigWorld
