/*
 * Moves a character among the colliders around it and tells listeners what it touched. A move
 * gathers the obstacles in reach, lets a CapsuleWalk find how far the capsule gets, shifts the
 * transform, and only then reports the hits, so listeners run after the walk is complete. While
 * enabled, the controller is also registered with the TriggerTracker.
 */
#include "engine/physics/CharacterController.h"

#include "engine/base/Error.h"
#include "engine/physics/CapsuleWalk.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/Guarded.h"

namespace Engine {
namespace {

CollisionFlags FlagOf(CapsuleWalk::Side side) {
    if (side == CapsuleWalk::Side::Beside) return CollisionFlags::Sides;
    return side == CapsuleWalk::Side::Above ? CollisionFlags::Above : CollisionFlags::Below;
}

/// A setting within its range; not a number counts as the least.
float Limited(float setting, float least, float most) {
    // `fmax` returns the other operand when one is not a number, so the order matters: `least` is
    // chosen before `fmin` sees the value.
    return std::fmin(std::fmax(setting, least), most);
}

} // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    RequireAlive();
    if (!std::isfinite(motion.magnitude())) Fail("{} cannot be moved by {}", name(), motion.ToString());
    if (!isActiveAndEnabled() || !shape() || motion.magnitude() < minMoveDistance)
        return m_Flags = CollisionFlags::None;

    // A listener may move the controller again, or destroy it.
    const Ref<CharacterController> held = this;
    // Taking the buffer out of the member leaves a nested Move from a listener to fill its own,
    // not the one being looped over below.
    std::vector<ControllerColliderHit> hits = std::move(m_SpareHits);
    Walk(motion, hits);
    // Copied before reporting, since a nested Move overwrites the member.
    const CollisionFlags flags = m_Flags;
    for (const ControllerColliderHit& hit : hits) Report(hit);
    hits.clear();
    m_SpareHits = std::move(hits);
    return flags;
}

void CharacterController::Walk(const Vector3& motion, std::vector<ControllerColliderHit>& hits) {
    constexpr float kThinnestSkin = 0.002f, kWidestSkin = 10;
    // Needs a shape, which Move has checked.
    const RoundedBox capsule = *shape()->solid();
    const CapsuleWalk::Rules rules{Limited(slopeLimit, 0, 90), Limited(stepOffset, 0, capsule.bounds().size().y),
                                   Limited(skinWidth, kThinnestSkin, kWidestSkin)};
    const Ref<Transform> pose = transform();

    CollisionWorld& world = CollisionWorld::Current();
    m_Obstacles.clear();
    m_ObstacleShapes.clear();
    for (Collider* other : world.Within(CapsuleWalk::ReachOf(capsule, rules, motion), world.MeetsOf(layer()))) {
        // What hangs on the character moves with it, and could never be got out of.
        if (other->isTrigger || other->transform()->IsChildOf(pose)) continue;
        // Both lists grow together, so a touch's obstacle index fits either.
        m_Obstacles.push_back(other);
        m_ObstacleShapes.push_back(other->shape());
    }

    CapsuleWalk walk(capsule, rules, m_ObstacleShapes);
    walk.Move(motion);
    m_Flags = CollisionFlags::None;
    for (const CapsuleWalk::Touch& touch : walk.touches()) {
        m_Flags = CollisionFlags(int(m_Flags) | int(FlagOf(touch.side)));
        hits.push_back({this, m_Obstacles[touch.obstacle], touch.contact.point, touch.contact.normal, touch.direction});
    }
    pose->set_position(pose->position() + walk.displacement());
}

void CharacterController::Report(const ControllerColliderHit& hit) {
    constexpr const char* kHook = "OnControllerColliderHit";
    // The size is read anew each round because a listener may add or remove components; the loop
    // ends once the controller or the collider is gone.
    for (size_t i = 0; !IsDestroyed() && hit.collider && i < owner().components().size(); ++i) {
        const Ref<Component> component = owner().components()[i];
        if (auto* listener = dynamic_cast<ControllerHitListener*>(component.get()))
            Guarded(component.get(), kHook, [&] { listener->OnControllerColliderHit(hit); });
    }
    if (hit.collider) Guarded(this, kHook, [&] { onHit(hit); });
}

// Unlike a CapsuleCollider, this leaves the rotation unset, so turning the object moves the centre
// but does not tilt the capsule.
std::optional<RoundedBox> CharacterController::Solid() const {
    const Transform& pose = ownTransform();
    return RoundedBox::Capsule(pose.TransformPoint(m_Center), m_Radius, m_Height, pose.lossyScale());
}

void CharacterController::OnEnable() {
    Collider::OnEnable();
    TriggerTracker::Current().controllers.Add(this);
}

void CharacterController::OnDisable() {
    TriggerTracker::Current().controllers.Remove(this);
    Collider::OnDisable();
}

} // namespace Engine
