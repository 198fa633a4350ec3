/*
 * Eases a point after a bone in each late update and places the object there, on a circle round
 * the bone if asked. SetFollowTarget chooses the body and bone and the starting point, and
 * OnLateUpdate looks the entity up again by its id before it moves anything.
 */
#include "world/movement/EntityFollow.h"

#include "engine/scene/Time.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntityParts.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kBody = 0, kMount = 3;
const std::string kBone = "fabao";
constexpr Vector3 kEntryOffset{0, -2, 1};
constexpr float kSmoothingSeconds = 0.25f;
constexpr float kOrbitRadius = 2;
constexpr float kNear = 1;

} // namespace

// The id is stored first: if the body is missing, the old target stays but no longer matches the
// new entity's body, so OnLateUpdate rests.
void EntityFollow::SetFollowTarget(int entityId) {
    m_EntityId = entityId;
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(entityId);
    const Ref<Transform> model = entity ? entity->parts().Model(kBody) : nullptr;
    if (!model) return;
    target = model;
    targetBone = entity->parts().Utility_GetBoneByPart(kBody, kBone);

    const Transform& anchor = targetBone ? *targetBone : *target;
    transform()->set_position(anchor.position());
    // Starting off the bone lets the object drift in.
    pos = anchor.position() + kEntryOffset;
    quat = anchor.rotation();
    normal_quat = Quaternion::Euler(0, 1.5f, 0);
    speed_quat = Quaternion::Euler(0, 3.8f, 0);
}

void EntityFollow::Clear() {
    pos = {};
    target = nullptr;
}

// The mount is looked up in every frame, so mounting or dismounting moves the goal without another
// SetFollowTarget.
Vector3 EntityFollow::Goal(const GMEntity& entity) const {
    if (const Ref<Transform> onMount = entity.parts().Utility_GetBoneByPart(kMount, kBone))
        return onMount->position() + Vector3::one() * mountPosY;
    return targetBone->position() + Vector3::one() * normalY;
}

void EntityFollow::OnLateUpdate() {
    // Entities and models are pooled: one that still exists may be somebody else's by now.
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(m_EntityId);
    if (!entity || !target || !targetBone || entity->parts().Model(kBody) != target) return;
    const Vector3 goal = Goal(*entity);
    pos = Vector3::SmoothDamp(pos, goal, velocity, kSmoothingSeconds, Math::kInfinity, Time::deltaTime());
    if (isRota) {
        const Quaternion& turn = Vector3::Distance(pos, goal) < kNear ? normal_quat : speed_quat;
        // The offset is stretched or shrunk to 2 before it is turned about the vertical axis.
        pos = goal + turn * ((pos - goal).normalized() * kOrbitRadius);
    }
    transform()->set_position(pos);
}

} // namespace BigWorld
