#pragma once

#include "world/movement/MoverPart.h"

namespace BigWorld {

/// Keeps an entity behind another one, as a companion follows its master, and reports its way to the server.
class TargetFollower : public MoverPart {
public:
    using MoverPart::MoverPart;

    static constexpr float s_FollowMoveDelay = 1.5f;
    static constexpr float s_FollowMoveMixDis = 5;
    static constexpr float s_FollowMoveMaxDis = 18;

    float m_MoveFollow_Speed = 0;
    /// When not 0, the speed is the target's divided by this.
    float m_Follow_SpeedScale = 0;
    /// Within this distance of its place behind a moving target the follower slows down; negative for never.
    float m_FollowSafeDis = -1;
    /// It stops this near to a moving target.
    float m_FollowStopRotateDis = 1.3f;
    /// Both are for the scripts' own use; the client reads and raises neither.
    float m_Follow_wallJumMinDistance = 4;
    Engine::Event<void(bool hit)> m_FollowRayHitWall;

    /// After the delay the entity sets out whenever it is further from the target than the first distance. At the
    /// second it is put behind the target.
    void MoveFollow_SetTarget(int id, float speed, float followMoveDelay = s_FollowMoveDelay,
                              float followMoveMixDis = s_FollowMoveMixDis, float followMoveMaxDis = s_FollowMoveMaxDis);
    /// The follower's place, in the target's own space.
    void MoveFollow_SetFollowOffset(float x, float y, float z) { m_FollowMoveOffset = {x, y, z}; }
    /// Whether the follower keeps to the ground and the water, and stops where the ground ends.
    void MoveFollow_SetUseFloorHeight(bool value) { m_FollowUseFloorHeight = value; }
    void MoveFollow_RestStartTime();
    /// Ends the following only while the entity moves.
    void MoveFollow_Stop();
    void MoveFollow_StopImmediate();
    void MoveFollow_RayHitWallEvent();

    HOST_ONLY void MoveFollow_Update(float deltaTime);
    HOST_ONLY void Reset();

private:
    /// None when the follower is to wait.
    std::optional<Engine::Vector3> ChooseGoal(const GMEntity& target) const;
    bool CanApproach(const Engine::Transform& target) const;
    float ShareOfWay(const GMEntity& target, const Engine::Vector3& goal) const;
    void Approach(const Engine::Vector3& goal, float share);
    void MoveFollow_StopFollow_HoldCheck();
    void MoveFollow_Reset(const Engine::Transform& target);

    int m_FollowEntityId = -1;
    /// What is left of the start delay.
    float m_FollowMoveCurrentTime = 0;
    float m_FollowMoveMixDis = s_FollowMoveMixDis;
    float m_FollowMoveMaxDis = s_FollowMoveMaxDis;
    Engine::Vector3 m_FollowMoveOffset{0, 0, -3};
    bool m_FollowUseFloorHeight = true;
    double m_followMoveStartTime = 0;
    /// The last step ended part of the way to its goal.
    bool m_IsLerping = false;
};

} // namespace BigWorld
