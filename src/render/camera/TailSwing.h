#pragma once

#include "engine/base/Markers.h"
#include "engine/scene/Transform.h"

/// The part of MMOCamera that swings a moving rig round behind a target that has turned away. Angles are degrees.
class TailSwing {
public:
    bool TailFollow = false;
    /// The seconds between one swing and the next.
    float DelayTime = 1.5f;
    /// A narrow swing begins above the first angle between the two facings, and stops below the second.
    float TailFollowAnglesOffest = 60;
    float TailFollowAnglesBack = 20;
    /// The same for a wide swing.
    float TailFollowAnglesOffestTwo = 90;
    float TailFollowAnglesBackTwo = 1;
    /// Degrees per second, narrow and wide. A narrow speed below 0.01 switches both off.
    float TailFollowRotateSpeed = 90;
    float TailFollowRotateSpeedEx = 120;
    /// How far the rig must move in a frame for the swing to go on.
    float TailFollowEnabledDistance = 0.02f;
    /// For the scripts; it has no effect.
    float TailFollowSpeed = 0.2f;
    /// The angle at which the swing began; 0 without one.
    float tempAnglesOffset = 0;

    /// Ends a swing, and starts the delay again.
    void ResetTailingParam();

    /// Says whether it moved `yaw`.
    HOST_ONLY bool Advance(const Engine::Transform& rig, const Engine::Transform& target, float& yaw, float deltaTime);

private:
    Engine::Vector3 lastTailPos;
    float delayTimer = 0;
    bool isResetingTailing = false;
    /// The target's yaw when the swing began.
    float targetAngel = 0;
};
