#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/CollisionShape.h"

namespace Engine {

void CapsuleCollider::Place(std::unique_ptr<CollisionShape>& slot) const {
    const Transform& pose = ownTransform();
    RoundedBox capsule = RoundedBox::Capsule(pose.TransformPoint(m_Center), m_Radius, m_Height, pose.lossyScale());
    capsule.rotation = pose.rotation();
    CollisionShape::Place(slot, capsule);
}

} // namespace Engine
