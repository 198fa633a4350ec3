/*
 * Turns chains of bones towards a world point each frame, on top of the pose the animation has
 * just set. OnStart records each chain's rest rotations and reference directions, and the later
 * steps rely on that record. OnLateUpdate then either stops, when there is no target or it has
 * been too far away for too long, or hands the frame to Look or Recover. Look bends the segments
 * through Bend and Aim, then turns the exempted joints back. The two timers work against each
 * other: Look zeroes recoverTimer and Recover zeroes startRotateTimer, so each change of mode
 * fades in from its beginning.
 */
#include "avatar/world/XAvatarHeadLook.h"

#include "engine/base/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

constexpr float kDefaultMaxDistance = 7;
constexpr float kSecondsUntilLost = 2;
constexpr float kUpResponsiveness = 5;

// HeadLookMaxDistance is static and outlives the components, so the shutdown task puts the default
// of 7 back and a changed value does not carry over.
const ShutdownTask s_ResetMaxDistance(ShutdownStage::Game,
                                      [] { XAvatarHeadLook::HeadLookMaxDistance = kDefaultMaxDistance; });

/// Calls `visit(joint, index)` from the bottom of the chain up; index 0 is the top.
template <class Visit> void ForEachJoint(const BendingSegment& segment, Visit visit) {
    Ref<Transform> joint = segment.lastTransform;
    // A null joint ends the walk early, so a hierarchy that has become shorter since RecordChain
    // leaves the lowest indices unvisited.
    for (int index = segment.chainLength - 1; index >= 0 && joint; --index, joint = joint->parent())
        visit(*joint, index);
}

Quaternion& At(std::vector<Quaternion>& rotations, int index) {
    return rotations[CheckedIndex(index, rotations.size())];
}

// RecordChain and Aim must both use this frame, because the reference directions are stored in it.
// A chain without a parent is measured in world space.
Quaternion ParentRotation(const BendingSegment& segment) {
    const Ref<Transform> parent = segment.firstTransform->parent();
    return parent ? parent->rotation() : Quaternion::identity();
}

float BendFor(const BendingSegment& segment, float angle, float limit) {
    return XAvatarHeadLook::BendAngle(angle, segment.thresholdAngleDifference, segment.bendingMultiplier,
                                      segment.maxAngleDifference, limit);
}

Vector3 UnitPerpendicular(const Vector3& direction, const Vector3& to) {
    return Vector3::ProjectOnPlane(direction, to).normalized();
}

Vector3 ChildOffset(const Transform& joint) {
    return joint.childCount() > 0 ? joint.GetChild(0)->position() - joint.position() : Vector3::zero();
}

} // namespace

float XAvatarHeadLook::HeadLookMaxDistance = kDefaultMaxDistance;

float XAvatarHeadLook::AngleAroundAxis(Vector3 dirA, Vector3 dirB, Vector3 axis) {
    // Taking out the part along the axis leaves the turn around it. From (0,0,1) to (1,0,0) around
    // (0,1,0), the cross product points along the axis, so the result is +90.
    const Vector3 from = dirA - Vector3::Project(dirA, axis);
    const Vector3 to = dirB - Vector3::Project(dirB, axis);
    return Vector3::Angle(from, to) * Math::Sign(Vector3::Dot(axis, Vector3::Cross(from, to)));
}

float XAvatarHeadLook::BendAngle(float angle, float threshold, float multiplier, float maxDifference, float limit) {
    // With threshold 0, multiplier 0.6, largest difference 30 and limit 80, an angle of 60 gives
    // max(36, 30) = 36. At 90 the lag bound wins with max(54, 60) = 60, and at 120 the 90 it asks
    // for is clamped to 80. A negative multiplier bends the chain away from the target.
    const float beyondThreshold = std::max(0.0f, std::abs(angle) - threshold);
    const float size = std::max(beyondThreshold * std::abs(multiplier), std::abs(angle) - maxDifference);
    return Math::Clamp(size * Math::Sign(angle) * Math::Sign(multiplier), -limit, limit);
}

void XAvatarHeadLook::OnStart() {
    if (!rootNode) rootNode = transform();
    // Any value but 0 means that the target is already away. A target that is too far at the start
    // therefore counts as lost once the game time passes 3, without two seconds of its own.
    leaveDistanceTangeTime = 1;
    for (const Ref<BendingSegment>& segment : segments) RecordChain(*segment);
}

void XAvatarHeadLook::RecordChain(BendingSegment& segment) const {
    const Quaternion toParentSpace = Quaternion::Inverse(ParentRotation(segment)) * rootNode->rotation();
    segment.referenceLookDir = toParentSpace * headLookVector.normalized();
    segment.dirUp = segment.referenceUpDir = toParentSpace * headUpVector.normalized();
    segment.angleH = segment.angleV = 0;

    // The last joint counts as one and each step up adds another, so a neck directly above a head
    // gives 2, with the neck at index 0. The walk also ends at rootNode or at a joint without a
    // parent, in case firstTransform is not above lastTransform.
    segment.chainLength = 1;
    for (Ref<Transform> joint = segment.lastTransform;
         joint != segment.firstTransform && joint != rootNode && joint->parent(); joint = joint->parent())
        ++segment.chainLength;
    segment.origRotations.resize(segment.chainLength);
    ForEachJoint(segment, [&](Transform& joint, int index) { segment.origRotations[index] = joint.localRotation(); });
    segment.lastRotations = segment.origRotations;
}

void XAvatarHeadLook::OnLateUpdate() {
    const float deltaTime = Time::deltaTime();
    // HasLostTarget keeps time and reads lookTarget, so it comes last, after the test for a
    // target.
    if (deltaTime == 0 || !lookTarget || HasLostTarget()) return;
    target = lookTarget->TransformPoint(offset);
    IsInRange() ? Look(deltaTime) : Recover(deltaTime);
}

bool XAvatarHeadLook::HasLostTarget() {
    if (Vector3::Distance(rootNode->position(), lookTarget->position()) <= HeadLookMaxDistance) {
        leaveDistanceTangeTime = 0;
        return false;
    }
    if (leaveDistanceTangeTime == 0) leaveDistanceTangeTime = Time::time();
    return Time::time() - leaveDistanceTangeTime > kSecondsUntilLost;
}

bool XAvatarHeadLook::IsInRange() const {
    const Vector3 toTarget = target - rootNode->position();
    // Rounding can push the dot product slightly below -1. Without the floor, a target straight
    // behind would fail the default angleRange of -90, which is meant to admit every direction. An
    // angleRange of 45 admits targets up to 60 degrees from straight ahead.
    const float ahead = std::max(-1.0f, Vector3::Dot(toTarget.normalized(), rootNode->forward()));
    return 90 * ahead >= angleRange && toTarget.magnitude() <= distanceRange;
}

void XAvatarHeadLook::Recover(float deltaTime) {
    startRotateTimer = 0;
    // The blend takes one second. lastRotations stays unchanged meanwhile, so the slerp has a
    // fixed starting pose, and at 1 the joints are held at their recorded rotations.
    recoverTimer = Math::Clamp01(recoverTimer + deltaTime);
    for (const Ref<BendingSegment>& segment : segments) {
        ForEachJoint(*segment, [&](Transform& joint, int index) {
            joint.set_localRotation(
                Quaternion::Slerp(At(segment->lastRotations, index), At(segment->origRotations, index), recoverTimer));
        });
    }
}

void XAvatarHeadLook::Look(float deltaTime) {
    recoverTimer = 0;
    m_JointDirections.clear();
    // The directions must be taken before Bend moves the joints. They are matched to
    // nonAffectedJoints by index below.
    for (const Ref<NonAffectedJoints>& kept : nonAffectedJoints) m_JointDirections.push_back(ChildOffset(*kept->joint));

    for (const Ref<BendingSegment>& segment : segments) Bend(*segment, deltaTime);

    for (size_t i = 0; i < nonAffectedJoints.size(); ++i) {
        Transform& joint = *nonAffectedJoints[i]->joint;
        const Vector3 bent = ChildOffset(joint);
        const Vector3 wanted = Vector3::Slerp(m_JointDirections[i], bent, nonAffectedJoints[i]->effect);
        joint.set_rotation(Quaternion::FromToRotation(bent, wanted) * joint.rotation());
    }
}

void XAvatarHeadLook::Bend(BendingSegment& segment, float deltaTime) {
    // A segment that RecordChain has not seen has length 0, which would be a divisor below.
    if (segment.chainLength < 1) return;
    ForEachJoint(segment, [&](Transform& joint, int index) {
        // A bone that no clip keys still has the last frame's bend, which would add up until the head spins.
        if (overrideAnimation || joint.localRotation().ExactlyEquals(At(segment.lastRotations, index)))
            joint.set_localRotation(At(segment.origRotations, index));
    });

    // Each joint gets an equal share, and a parent's turn carries its children along, so the
    // shares add up. With effect 1, a turn of 40 degrees over two joints moves the upper one by 20
    // and the lower one by 40 in total.
    const Quaternion share =
        Quaternion::Slerp(Quaternion::identity(), Aim(segment, deltaTime), effect / float(segment.chainLength));
    startRotateTimer = Math::Clamp01(startRotateTimer + deltaTime);
    ForEachJoint(segment, [&](Transform& joint, int index) {
        joint.set_rotation(Quaternion::Slerp(joint.rotation(), share * joint.rotation(), startRotateTimer));
        // Read back from the joint and not computed, because the next frame compares it exactly.
        At(segment.lastRotations, index) = joint.localRotation();
    });
}

/// Moves the segment's angles towards the target, and gives the turn in the world that they stand for.
Quaternion XAvatarHeadLook::Aim(BendingSegment& segment, float deltaTime) const {
    const Vector3& ahead = segment.referenceLookDir;
    const Vector3& up = segment.referenceUpDir;
    const Quaternion parentRotation = ParentRotation(segment);
    const Vector3 toTarget =
        Quaternion::Inverse(parentRotation) * (target - segment.lastTransform->position()).normalized();

    const float yaw = AngleAroundAxis(ahead, toTarget, up);
    // The pitch is measured from the target's own projection on the level plane, so it does not
    // depend on the yaw. A target 45 degrees above gives -45.
    const float pitch =
        AngleAroundAxis(toTarget - Vector3::Project(toTarget, up), toTarget, Vector3::Cross(up, toTarget));
    // At 0.02 seconds and responsiveness 5 the angles close a tenth of the remaining gap.
    const float pace = deltaTime * segment.responsiveness;
    segment.angleH = Math::Lerp(segment.angleH, BendFor(segment, yaw, segment.maxBendingAngle), pace);
    segment.angleV = Math::Lerp(segment.angleV, BendFor(segment, pitch, segment.maxVerticalAngle), pace);

    const Vector3 look = Quaternion::AngleAxis(segment.angleH, up) *
                         Quaternion::AngleAxis(segment.angleV, Vector3::Cross(up, ahead)) * ahead;
    // The slerp can tilt the up direction out of the plane across the look, so it is made
    // perpendicular again before it is stored.
    segment.dirUp = UnitPerpendicular(
        Vector3::Slerp(segment.dirUp, UnitPerpendicular(up, look), deltaTime * kUpResponsiveness), look);
    // This takes the reference frame to the looking frame in world space, and is the identity
    // while the two agree. Bend can therefore multiply it onto world rotations from the left.
    return parentRotation * Quaternion::LookRotation(look, segment.dirUp) *
           Quaternion::Inverse(parentRotation * Quaternion::LookRotation(ahead, up));
}
