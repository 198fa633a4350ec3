#include "engine/physics/BoxCollider.h"

#include "engine/physics/CollisionShape.h"

namespace Engine {

void BoxCollider::Place(std::unique_ptr<CollisionShape>& slot) const {
    const Transform& pose = ownTransform();
    const Vector3 half = Vector3::Scale(m_Size, pose.lossyScale()) / 2;
    CollisionShape::Place(slot, {pose.TransformPoint(m_Center), pose.rotation(), Vector3::Max(half, -half)});
}

} // namespace Engine
