/*
 * Builds a world-space capsule from its object's pose and scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/CollisionShape.h"

namespace Engine {

std::optional<RoundedBox> CapsuleCollider::Solid() const {
    const Transform& pose = ownTransform();
    RoundedBox capsule = RoundedBox::Capsule(pose.TransformPoint(m_Center), m_Radius, m_Height, pose.lossyScale());
    // `Capsule` takes no rotation, so the object's tilt is set here.
    capsule.rotation = pose.rotation();
    return capsule;
}

} // namespace Engine
