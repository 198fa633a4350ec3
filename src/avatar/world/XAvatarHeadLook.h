#pragma once

#include "engine/scene/Behaviour.h"

/// A chain of bones that a head look bends, from `firstTransform` down to `lastTransform`. Angles are in degrees.
class BendingSegment : public Engine::Counted {
public:
    STORED Ref<Engine::Transform> firstTransform;
    STORED Ref<Engine::Transform> lastTransform;
    /// The chain follows what lies beyond this angle, times the multiplier ...
    STORED float thresholdAngleDifference = 0;
    STORED float bendingMultiplier = 0.6f;
    /// ... but never lags behind the target by more than this.
    STORED float maxAngleDifference = 30;
    STORED float maxBendingAngle = 80;
    STORED float maxVerticalAngle = 80;
    STORED float responsiveness = 5;

    /// The smoothed state of the look.
    float angleH = 0;
    float angleV = 0;
    Engine::Vector3 dirUp;
    /// Recorded at the start, in the space of the first transform's parent.
    Engine::Vector3 referenceLookDir;
    Engine::Vector3 referenceUpDir;
    int chainLength = 0;
    /// Local rotations from the top of the chain down: at the start, and after the last frame of looking.
    std::vector<Engine::Quaternion> origRotations;
    std::vector<Engine::Quaternion> lastRotations;
};

/// A joint that is turned back after the bend.
class NonAffectedJoints : public Engine::Counted {
public:
    STORED Ref<Engine::Transform> joint;
    /// At 0 its first child keeps its direction; at 1 it follows the bend.
    STORED float effect = 0;
};

/// Turns a character's neck and head towards a target, after the animation has posed them. Out of range the bones blend
/// back to the pose that they had when the component started, so set `segments` before then.
class XAvatarHeadLook : public Engine::Behaviour {
public:
    /// Two seconds after the target has gone farther than this, the component leaves the bones alone.
    static float HeadLookMaxDistance;

    /// The character's position and axes; the component's own transform unless set.
    STORED Ref<Engine::Transform> rootNode;
    STORED std::vector<Ref<BendingSegment>> segments;
    STORED std::vector<Ref<NonAffectedJoints>> nonAffectedJoints;
    STORED Engine::Vector3 headLookVector{0, 0, 1};
    STORED Engine::Vector3 headUpVector{0, 1, 0};
    /// The world point looked at: `offset` in the space of `lookTarget`.
    Engine::Vector3 target;
    STORED Engine::Vector3 offset;
    /// A reference point for tools; the look does not use it.
    STORED Engine::Vector3 defaultPos{0, 1.5f, 0.8f};
    /// Out of range when 90 times the cosine of the angle from straight ahead is below this.
    STORED float angleRange = -90;
    STORED float distanceRange = 10;
    STORED Ref<Engine::Transform> lookTarget;
    STORED float effect = 1;
    /// Bends from the recorded pose instead of the animated one.
    STORED bool overrideAnimation = false;

    /// The game time at which the target went beyond HeadLookMaxDistance; 0 while it is within.
    float leaveDistanceTangeTime = 0;
    /// The progress, from 0 to 1, of blending out and in.
    float recoverTimer = 0;
    float startRotateTimer = 0;

    /// The signed angle in degrees from one direction to the other, seen along the axis.
    static float AngleAroundAxis(Engine::Vector3 dirA, Engine::Vector3 dirB, Engine::Vector3 axis);
    /// How far a chain bends for a target at that angle: what lies beyond the threshold, times the multiplier, but
    /// never lagging more than the largest difference behind, and within the limit.
    static float BendAngle(float angle, float threshold, float multiplier, float maxDifference, float limit);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    void RecordChain(BendingSegment& segment) const;
    bool HasLostTarget();
    bool IsInRange() const;
    void Recover(float deltaTime);
    void Look(float deltaTime);
    void Bend(BendingSegment& segment, float deltaTime);
    Engine::Quaternion Aim(BendingSegment& segment, float deltaTime) const;

    std::vector<Engine::Vector3> m_JointDirections;
};
