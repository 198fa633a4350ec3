#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

/// Turns a story character's neck and head toward a point late in each frame, after the animation has posed them. The
/// turn is spread over each chain of bones and eased in through two carrier objects per chain, whose rotation tweens
/// the bones copy; chosen joints are held against the turn.
class HeadLookController : public Engine::Behaviour {
public:
    /// A chain of bones from `firstTransform` (the top, such as the neck) down to `lastTransform` (such as the head).
    class BendingSegment : public Engine::Counted {
    public:
        STORED Ref<Engine::Transform> firstTransform;
        STORED Ref<Engine::Transform> lastTransform;
        STORED float thresholdAngleDifference = 0;
        STORED float bendingMultiplier = 0.6f;
        STORED float maxAngleDifference = 30;
        STORED float maxBendingAngle = 80;
        STORED float responsiveness = 5;

        /// The smoothed turn, in degrees.
        float angleH = 0;
        float angleV = 0;
        /// In the space of the first transform's parent.
        Engine::Vector3 dirUp;
        Engine::Vector3 referenceLookDir;
        Engine::Vector3 referenceUpDir;
        /// Bones from the last transform up to the first, both included.
        int chainLength = 0;
        /// Local rotations at set-up, from the top of the chain down.
        std::vector<Engine::Quaternion> origRotations;
        /// They carry the eased rotations; made once and never destroyed.
        Ref<Engine::SceneObject> lastObj;
        Ref<Engine::SceneObject> firstObj;
    };

    /// A joint turned back after the bend: at `effect` 0 its first child keeps its direction, at 1 it follows.
    class NonAffectedJoints : public Engine::Counted {
    public:
        STORED Ref<Engine::Transform> joint;
        STORED float effect = 0;
    };

    /// The character's position and axes; the component's own transform when unset at enable.
    STORED Ref<Engine::Transform> rootNode;
    STORED std::vector<Ref<BendingSegment>> segments;
    STORED std::vector<Ref<NonAffectedJoints>> nonAffectedJoints;
    /// The head's forward and up, in the space of `rootNode`.
    STORED Engine::Vector3 headLookVector{0, 0, 1};
    STORED Engine::Vector3 headUpVector{0, 1, 0};
    /// The world point looked at this frame.
    Engine::Vector3 target;
    /// Looked at, in the space of `rootNode`, while `lookTarget` is not followed.
    STORED Engine::Vector3 defaultPos{0, 1.5f, 0.8f};
    /// `lookTarget` is followed while the angle in degrees between its forward and `rootNode`'s is at most this, and
    /// its distance from `rootNode` at most `distanceRange`.
    STORED float angleRange = -90;
    STORED float distanceRange = 10;
    STORED Ref<Engine::Transform> lookTarget;
    /// The share of the turn applied, from 0 to 1.
    STORED float effect = 1;
    /// Each frame starts from the chain's pose at set-up instead of the animated one.
    STORED bool overrideAnimation = false;
    /// Seconds of the tween that eases each joint to its new rotation.
    STORED float rotationSpeed = 0.1f;
    /// A tween of `effect` that its holder may run; stopped by SetCanLock(true) and when disabled.
    Ref<Engine::Tween> effectTween;

    void SetDefaultPos(float x, float y, float z) { defaultPos = {x, y, z}; }
    /// On: from the set-up pose at full effect; off: no effect.
    void SetCanLock(bool isCan);
    /// Records each chain's reference directions and rest pose. Runs when the component is enabled.
    void SetUpSegments();
    static float AngleAroundAxis(Engine::Vector3 dirA, Engine::Vector3 dirB, Engine::Vector3 axis);

private:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    Engine::Vector3 ChooseTarget() const;
    void Turn(BendingSegment& segment, float deltaTime);

    std::vector<Engine::Vector3> m_JointDirections;
};
