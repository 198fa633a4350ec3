/*
 * Turns a rig's yaw towards the way its target faces, one step per call of Advance. A delay must
 * pass first; then the angle between the two facings decides whether a swing starts, and whether
 * it is narrow or wide. Kind and goal stay fixed until ResetTailingParam ends the swing and
 * restarts the delay.
 */
#include "render/camera/TailSwing.h"

using namespace Engine;

namespace {

constexpr float kSlowestSwing = 0.01f;
constexpr float kFullTurn = 360;

/// One step the short way round to `goal`, which lies from 0 to 360. The result is negative on the way across 0.
float SwingTowards(float yaw, float goal, float step) {
    if (yaw < 0) yaw += kFullTurn;
    if (yaw > goal) {
        // From 350 to a goal of 10 the direct way is 340 and the way across 0 is 20, so the yaw
        // goes on from -10 and climbs to 10.
        if (yaw - goal < kFullTurn - yaw + goal) return std::max(yaw - step, goal);
        return std::min(yaw - kFullTurn + step, goal);
    }
    const float goalBelow = goal > 0 ? goal - kFullTurn : goal;
    return goal - yaw > yaw - goalBelow ? std::max(yaw - step, goalBelow) : std::min(yaw + step, goal);
}

} // namespace

void TailSwing::ResetTailingParam() {
    isResetingTailing = false;
    delayTimer = 0;
    tempAnglesOffset = 0;
}

bool TailSwing::Advance(const Transform& rig, const Transform& target, float& yaw, float deltaTime) {
    if (!TailFollow || TailFollowRotateSpeed < kSlowestSwing) {
        ResetTailingParam();
        return false;
    }
    delayTimer += deltaTime;
    if (delayTimer < DelayTime) return false;

    const float angle = Vector3::Angle(rig.forward(), target.forward());
    if (!isResetingTailing && tempAnglesOffset <= 0) tempAnglesOffset = angle;
    const bool isWide = tempAnglesOffset >= TailFollowAnglesOffestTwo;
    bool swings = false;
    if (tempAnglesOffset <= TailFollowAnglesOffest) {
        tempAnglesOffset = 0;
    } else if (angle < (isWide ? TailFollowAnglesBackTwo : TailFollowAnglesBack)) {
        ResetTailingParam();
    } else {
        // A rig that stands still only pauses the swing, whose goal and kind are kept.
        swings = Vector3::Distance(rig.position(), lastTailPos) >= TailFollowEnabledDistance;
        lastTailPos = rig.position();
    }

    if (swings) {
        if (!std::exchange(isResetingTailing, true)) targetAngel = target.eulerAngles().y;
        yaw = SwingTowards(yaw, targetAngel, (isWide ? TailFollowRotateSpeedEx : TailFollowRotateSpeed) * deltaTime);
    }
    if (isResetingTailing && yaw == targetAngel) ResetTailingParam();
    return swings;
}
