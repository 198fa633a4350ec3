/*
 * Gives the collider's world-space solid as a box with only centre and radius set: radius 0.5 at
 * scale (1, -3, 2) yields 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/CollisionShape.h"

namespace Engine {

std::optional<RoundedBox> SphereCollider::Solid() const {
    const Transform& pose = ownTransform();
    const Vector3 radii = pose.lossyScale() * m_Radius;
    const float radius = std::max({std::abs(radii.x), std::abs(radii.y), std::abs(radii.z)});
    return RoundedBox{.center = pose.TransformPoint(m_Center), .radius = radius};
}

} // namespace Engine
