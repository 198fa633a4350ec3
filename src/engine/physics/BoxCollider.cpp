/*
 * Places a box in the world from its object's pose.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/CollisionShape.h"

namespace Engine {

std::optional<RoundedBox> BoxCollider::Solid() const {
    const Transform& pose = ownTransform();
    const Vector3 half = Vector3::Scale(m_Size, pose.lossyScale()) / 2;
    // A mirroring scale makes halves negative; this drops the sign.
    return RoundedBox{pose.TransformPoint(m_Center), pose.rotation(), Vector3::Max(half, -half)};
}

} // namespace Engine
