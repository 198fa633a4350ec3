#include "engine/animation/SecondaryMotion.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// A tip this far from its place has been teleported, not swung, and is put back without momentum.
constexpr float kTeleportDistance = 5;

} // namespace

void SecondaryMotion::OnDisable() {
    RestoreAnimatedPose();
    m_Joints.clear();
    m_TreeVersion.reset();
}

void SecondaryMotion::OnLateUpdate() {
    RestoreAnimatedPose();
    if (m_TreeVersion != transform()->treeVersion()) CollectJoints();
    for (Joint& joint : m_Joints) {
        if (joint.bone && joint.child) Swing(joint, Time::deltaTime());
    }
}

void SecondaryMotion::CollectJoints() {
    m_TreeVersion = transform()->treeVersion();
    const std::vector<Joint> known = std::exchange(m_Joints, {});
    std::vector<Ref<Transform>> bones = ChainRoots();
    for (size_t next = 0; next < bones.size(); ++next) {
        const Ref<Transform> bone = bones[next];
        if (!bone || bone->childCount() == 0) continue;
        for (int i = 0; i < bone->childCount(); ++i) bones.push_back(bone->GetChild(i));

        // An effect hung on the model must not stop a swing that is under way.
        const Ref<Transform> child = bone->GetChild(0);
        const auto old = std::ranges::find_if(known, [&](const Joint& joint) {
            return joint.bone.get() == bone.get() && joint.child.get() == child.get();
        });
        const Quaternion rotation = bone->localRotation();
        m_Joints.push_back(old != known.end() ? *old : Joint{bone, child, child->position(), {}, rotation, rotation});
    }
}

// A bone that no clip keys still holds the last swing, which must not become its new rest.
void SecondaryMotion::RestoreAnimatedPose() {
    for (const Joint& joint : m_Joints) {
        if (joint.bone && joint.bone->localRotation().ExactlyEquals(joint.written)) {
            joint.bone->set_localRotation(joint.animated);
        }
    }
}

void SecondaryMotion::Swing(Joint& joint, float seconds) const {
    joint.animated = joint.bone->localRotation();
    const Vector3 origin = joint.bone->position();
    const Vector3 target = joint.child->position();
    if (!(Vector3::Distance(joint.tip, target) < kTeleportDistance)) {
        joint.tip = target;
        joint.velocity = {};
    }

    // Backward Euler, which stays stable whatever the stiffness and however long the frame.
    const float pull = std::max(stiffness, 0.0f);
    const Vector3 velocity = (joint.velocity + ((target - joint.tip) * pull + gravity) * seconds) /
                             (1 + std::max(damping, 0.0f) * seconds + pull * seconds * seconds);
    const Vector3 direction = (PushOutOfColliders(joint.tip + velocity * seconds) - origin).normalized();
    joint.tip = origin + direction * Vector3::Distance(origin, target);
    joint.velocity = velocity - direction * Vector3::Dot(velocity, direction);

    joint.bone->set_rotation(Quaternion::FromToRotation(target - origin, direction) * joint.bone->rotation());
    joint.written = joint.bone->localRotation();
}

Vector3 SecondaryMotion::PushOutOfColliders(Vector3 point) const {
    for (const SpringCollider& collider : colliders) {
        if (!collider.transform) continue;
        const Vector3 centre = collider.transform->position();
        const float radius = collider.radius * std::abs(collider.transform->lossyScale().x);
        if (Vector3::Distance(point, centre) < radius) point = centre + (point - centre).normalized() * radius;
    }
    return point;
}

} // namespace Engine
