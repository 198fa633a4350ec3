/*
 * Turns chains of bones so that a character looks at a target point. OnEnable records each chain's
 * resting rotations and reference directions, which Turn needs. Each late update picks a target,
 * eases two angles per segment toward it in Turn, and then corrects the listed joints by their
 * effect. Rotations reach the bones through helper objects driven by tweens, so the motion is
 * smoothed both in the angles and in the tween.
 */
#include "story/avatars/HeadLookController.h"

#include "avatar/world/XAvatarHeadLook.h"
#include "engine/base/Error.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

constexpr float kUpResponsiveness = 5;

/// Calls `visit(bone, index)` from the bottom of the chain up; index 0 is the top.
template <class Visit> void ForEachBone(const HeadLookController::BendingSegment& segment, Visit visit) {
    // With chainLength 3 the visits carry the indices 2, 1 and 0; the walk also ends early if the
    // parents run out.
    Ref<Transform> bone = segment.lastTransform;
    for (int index = segment.chainLength - 1; index >= 0 && bone; --index, bone = bone->parent()) visit(*bone, index);
}

Vector3 UnitPerpendicular(const Vector3& direction, const Vector3& to) {
    return Vector3::ProjectOnPlane(direction, to).normalized();
}

Vector3 ChildOffset(const Transform& joint) {
    return joint.childCount() > 0 ? joint.GetChild(0)->position() - joint.position() : Vector3::zero();
}

void StopCarrier(const Ref<SceneObject>& carrier) {
    if (carrier) Tweens::Kill(carrier->transform());
}

} // namespace

float HeadLookController::AngleAroundAxis(Vector3 dirA, Vector3 dirB, Vector3 axis) {
    return XAvatarHeadLook::AngleAroundAxis(dirA, dirB, axis);
}

void HeadLookController::SetCanLock(bool isCan) {
    overrideAnimation = isCan;
    if (isCan) {
        // Stopped first, so that a tween still running does not compete with the full effect set
        // next.
        if (effectTween) effectTween->Kill();
        effect = 1;
    } else {
        effect = 0;
    }
}

void HeadLookController::SetUpSegments() {
    if (!rootNode) rootNode = transform();
    for (const Ref<BendingSegment>& segment : segments) {
        if (!segment || !segment->firstTransform || !segment->lastTransform) continue;
        const Ref<Transform> parent = segment->firstTransform->parent();
        // Directions are kept in the space of the first bone's parent, so they follow the body as
        // it turns. If the parent and the root are both turned by 90 degrees about the same axis,
        // the two cancel and headLookVector stays as it is.
        const Quaternion toParentSpace =
            Quaternion::Inverse(parent ? parent->rotation() : Quaternion::identity()) * rootNode->rotation();
        segment->referenceLookDir = toParentSpace * headLookVector.normalized();
        segment->dirUp = segment->referenceUpDir = toParentSpace * headUpVector.normalized();
        segment->angleH = segment->angleV = 0;
        if (!segment->lastObj) segment->lastObj = SceneObject::Create("HeadLookController.lastObj");
        if (!segment->firstObj) segment->firstObj = SceneObject::Create("HeadLookController.firstObj");
        segment->lastObj->transform()->set_rotation(segment->lastTransform->rotation());
        segment->firstObj->transform()->set_rotation(segment->firstTransform->rotation());

        // Counts both ends: a head directly under the neck gives 2, and a segment whose first and
        // last bones are the same gives 1.
        segment->chainLength = 1;
        for (Ref<Transform> bone = segment->lastTransform; bone != segment->firstTransform && bone->parent();
             bone = bone->parent())
            ++segment->chainLength;
        segment->origRotations.assign(segment->chainLength, Quaternion::identity());
        // The pose at the moment of enabling becomes the resting pose that overrideAnimation
        // returns to, so place the character before switching this on.
        ForEachBone(*segment,
                    [&](Transform& bone, int index) { segment->origRotations[index] = bone.localRotation(); });
    }
}

void HeadLookController::OnEnable() {
    SetUpSegments();
}

// Tweens on the helper objects would otherwise run on after the component is off. The objects
// themselves are kept for the next enabling.
void HeadLookController::OnDisable() {
    if (effectTween) effectTween->Kill();
    for (const Ref<BendingSegment>& segment : segments) {
        if (!segment) continue;
        StopCarrier(segment->firstObj);
        StopCarrier(segment->lastObj);
    }
}

// Needs rootNode. lookTarget is used when its forward is within angleRange of the root's forward
// and it is within distanceRange, limits included; otherwise the resting point, which moves with
// the root, is used.
Vector3 HeadLookController::ChooseTarget() const {
    if (lookTarget) {
        const Vector3 position = lookTarget->position();
        const bool isFacing = Vector3::Angle(lookTarget->forward(), rootNode->forward()) <= angleRange;
        if (isFacing && Vector3::Distance(rootNode->position(), position) <= distanceRange) return position;
    }
    return rootNode->TransformPoint(defaultPos);
}

void HeadLookController::OnLateUpdate() {
    const float deltaTime = Time::deltaTime();
    if (deltaTime == 0 || !rootNode) return;
    target = ChooseTarget();

    // Read before any segment turns, because turning a bone carries the joints below it along.
    m_JointDirections.clear();
    for (const Ref<NonAffectedJoints>& kept : nonAffectedJoints)
        m_JointDirections.push_back(kept && kept->joint ? ChildOffset(*kept->joint) : Vector3::zero());

    for (const Ref<BendingSegment>& segment : segments)
        if (segment) Turn(*segment, deltaTime);

    for (size_t i = 0; i < nonAffectedJoints.size() && i < m_JointDirections.size(); ++i) {
        const Ref<NonAffectedJoints>& kept = nonAffectedJoints[i];
        if (!kept || !kept->joint) continue;
        Transform& joint = *kept->joint;
        const Vector3 turned = ChildOffset(joint);
        // An effect of 0 gives the direction from before the turn, 1 the turned one.
        const Vector3 combined = Vector3::Slerp(m_JointDirections[i], turned, kept->effect);
        joint.set_rotation(Quaternion::FromToRotation(turned, combined) * joint.rotation());
    }
}

void HeadLookController::Turn(BendingSegment& segment, float deltaTime) {
    if (!segment.firstTransform || !segment.lastTransform || segment.chainLength < 1 || !segment.lastObj ||
        !segment.firstObj)
        return;
    const Ref<Transform> parent = segment.firstTransform->parent();
    if (!parent) return;
    // Starting from the resting pose drops what is in the bones now, so this frame's turn is not
    // added to the last one's.
    if (overrideAnimation)
        ForEachBone(segment, [&](Transform& bone, int index) {
            bone.set_localRotation(segment.origRotations[CheckedIndex(index, segment.origRotations.size())]);
        });

    const Vector3& ahead = segment.referenceLookDir;
    const Vector3& up = segment.referenceUpDir;
    const Quaternion parentRotation = parent->rotation();
    const Vector3 goal =
        Quaternion::Inverse(parentRotation) * (target - segment.lastTransform->position()).normalized();

    const float hAngle = AngleAroundAxis(ahead, goal, up);
    // The angle between the goal and its projection on the plane across `up`: for up (0, 1, 0) and
    // goal (0, 0.6, 0.8) it is about 37 degrees in size.
    const float vAngle = AngleAroundAxis(goal - Vector3::Project(goal, up), goal, Vector3::Cross(up, goal));
    const auto bend = [&](float angle) {
        return XAvatarHeadLook::BendAngle(angle, segment.thresholdAngleDifference, segment.bendingMultiplier,
                                          segment.maxAngleDifference, segment.maxBendingAngle);
    };
    const float pace = deltaTime * segment.responsiveness;
    // With a pace of 0.06 and a bent angle of 50, angleH goes from 0 to 3 in the first frame.
    segment.angleH = Math::Lerp(segment.angleH, bend(hAngle), pace);
    segment.angleV = Math::Lerp(segment.angleV, bend(vAngle), pace);

    const Vector3 right = Vector3::Cross(up, ahead);
    const Vector3 look =
        (Quaternion::AngleAxis(segment.angleH, up) * Quaternion::AngleAxis(segment.angleV, right) * ahead).normalized();
    const Vector3 upGoal = UnitPerpendicular(up, look);
    // Blending can tilt the up direction off the look, so it is made perpendicular again before
    // LookRotation uses it.
    segment.dirUp = UnitPerpendicular(Vector3::Slerp(segment.dirUp, upGoal, deltaTime * kUpResponsiveness), look);
    // The world rotation that carries the reference look to the wanted one; it is the identity
    // when look and dirUp equal their references.
    const Quaternion lookRotation = parentRotation * Quaternion::LookRotation(look, segment.dirUp) *
                                    Quaternion::Inverse(parentRotation * Quaternion::LookRotation(ahead, up));
    // Each bone gets an equal share, since turning a bone also turns those below it: with two
    // bones and effect 1, the head's half adds to the neck's half.
    const Quaternion share =
        Quaternion::Slerp(Quaternion::identity(), lookRotation, effect / static_cast<float>(segment.chainLength));

    bool isLast = true;
    ForEachBone(segment, [&](Transform& bone, int) {
        const Ref<Transform> carrier = (isLast ? segment.lastObj : segment.firstObj)->transform();
        isLast = false;
        // Ends last frame's tween, so that only the one toward the new goal drives this helper.
        Tweens::Kill(carrier);
        TweenShortcuts::TweenRotation(*carrier, (share * bone.rotation()).eulerAngles(), rotationSpeed)
            ->SetEase(Ease::OutCirc);
        // Takes the helper's present rotation, not the goal, so the bone trails behind as the
        // tween catches up.
        bone.set_rotation(carrier->rotation());
    });
}
