/*
 * Moves a follower in small steps towards a place given in its target's own space. Each update
 * counts down the start delay, looks up the target, and then puts the follower behind it, takes a
 * step or holds. The length of a step comes from the time since m_followMoveStartTime, so a hold,
 * a finished step and the delay all restart that clock; otherwise the next step would also cover
 * the time spent waiting.
 */
#include "world/movement/TargetFollower.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "world/GMEntityManager.h"
#include "world/GuardedCall.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr Vector3 kChestHeight{0, 1, 0};
constexpr float kWallReach = 1;
constexpr float kMeshSearchRadius = 2;
constexpr float kTooHighAStep = 1.2f;
/// Where the follower heads when its own place cannot be reached: on the target's heels.
constexpr float kHeels = -0.5f;
constexpr float kArrivedShare = 0.98f;

} // namespace

// Only stores the request; the delay runs down in MoveFollow_Update, so calling this again starts
// the delay anew.
void TargetFollower::MoveFollow_SetTarget(int id, float speed, float followMoveDelay, float followMoveMixDis,
                                          float followMoveMaxDis) {
    m_FollowEntityId = id;
    m_MoveFollow_Speed = speed;
    m_FollowMoveCurrentTime = followMoveDelay;
    m_FollowMoveMixDis = followMoveMixDis;
    m_FollowMoveMaxDis = followMoveMaxDis;
    m_State.mode = MoveMode::FOLOOW_TARGET;
}

void TargetFollower::MoveFollow_RestStartTime() {
    m_followMoveStartTime = Time::preciseTime();
}

void TargetFollower::MoveFollow_Stop() {
    m_Mover.EndMove();
}

void TargetFollower::MoveFollow_StopImmediate() {
    m_Mover.Move_OnEnd();
}

void TargetFollower::MoveFollow_RayHitWallEvent() {
    RaiseGuarded(m_FollowRayHitWall, true);
}

void TargetFollower::MoveFollow_Update(float deltaTime) {
    m_FollowMoveCurrentTime -= deltaTime;
    if (m_FollowMoveCurrentTime > 0) return MoveFollow_RestStartTime();
    const Ref<GMEntity> target = GMEntityManager::GetEntity(m_FollowEntityId);
    if (!target) return;

    const float distance = Vector3::Distance(body().position(), target->transform()->position());
    // While the target jumps the follower is not put behind it, however far apart they are, and
    // the update goes on to the normal step.
    if (distance >= m_FollowMoveMaxDis && !target->mover().jump().jumping())
        return MoveFollow_Reset(*target->transform());

    // Against a standing target a follower that is part of the way through its approach goes on,
    // while one at rest stays. At a distance of 4 with a limit of 5 it therefore holds only if
    // m_IsLerping is false, which keeps it from stopping as soon as it crosses the limit.
    const bool isNearEnough = (distance <= m_FollowStopRotateDis && target->mover().moveing()) ||
                              (distance <= m_FollowMoveMixDis && !m_IsLerping);
    const std::optional<Vector3> goal = isNearEnough ? std::nullopt : ChooseGoal(*target);
    if (goal)
        Approach(*goal, ShareOfWay(*target, *goal));
    else
        MoveFollow_StopFollow_HoldCheck();
}

// Prefers the follower's own place. If that cannot be approached, a moving target is followed half
// a unit behind its origin, and a standing one is waited for.
std::optional<Vector3> TargetFollower::ChooseGoal(const GMEntity& target) const {
    const Transform& leader = *target.transform();
    if (CanApproach(leader)) return leader.TransformPoint(m_FollowMoveOffset);
    if (!target.mover().moveing()) return {};
    return leader.TransformPoint(Vector3(0, m_FollowMoveOffset.y, kHeels) + kChestHeight);
}

bool TargetFollower::CanApproach(const Transform& target) const {
    static const int floorMask = Layers::Bit(Layers::Find("Floor"));
    const Vector3 here = body().position(), chest = here + kChestHeight;
    RaycastHit wall;
    NavigationHit onMesh;
    return !Physics::Raycast(chest, target.TransformPoint(m_FollowMoveOffset + kChestHeight) - chest, wall, kWallReach,
                             floorMask) &&
           Navigation::SamplePosition(position(), onMesh, kMeshSearchRadius) &&
           BigWorldUtility::SurfaceAt(target.TransformPoint(m_FollowMoveOffset)) - here.y < kTooHighAStep;
}

float TargetFollower::ShareOfWay(const GMEntity& target, const Vector3& goal) const {
    const float way = Level(goal - body().position()).magnitude();
    float speed = m_Follow_SpeedScale != 0 ? target.moveSpeed / m_Follow_SpeedScale : m_MoveFollow_Speed;
    // Slows in proportion to what is left: with a safe distance of 2 and a way of 1, the speed is
    // halved. A negative safe distance can never be reached by a length.
    if (way <= m_FollowSafeDis && target.mover().moveing()) speed *= way / m_FollowSafeDis;
    // At speed 6, with 0.05 seconds gone and 3 units to go, the share is 0.1. With no way left and
    // no time gone this is 0 / 0, and the NaN must not get into the position.
    const float share = speed * float(Time::preciseTime() - m_followMoveStartTime) / way;
    return std::isnan(share) ? 0 : share;
}

void TargetFollower::Approach(const Vector3& goal, float share) {
    const Vector3 here = body().position();
    Vector3 next = Vector3::Lerp(here, goal, share);
    if (m_FollowUseFloorHeight) {
        const auto ground = BigWorldUtility::FloorAt(next);
        if (!ground) return MoveFollow_StopFollow_HoldCheck();
        // Where water lies above the ground, the follower takes the height of the water.
        next.y = std::max(*ground, BigWorldUtility::WaterAt(next).value_or(0));
    }
    // The mode is read after BeginMove, so if starting the move has ended the following, the body
    // is not moved.
    if (!m_Mover.BeginMove() || m_State.mode != MoveMode::FOLOOW_TARGET) return;

    // A goal straight above or below leaves no level direction to look in, so the rotation is
    // kept.
    if (const Vector3 heading = Level(goal - here); heading != Vector3())
        body().set_rotation(Quaternion::LookRotation(heading));
    body().set_localPosition(next);
    m_State.points.push_back(goal);
    MoveFollow_RestStartTime();
    // From 98 hundredths of the way on, the step counts as an arrival, and the next update may let
    // the follower rest.
    m_IsLerping = share > 0 && share < kArrivedShare;
    m_Mover.reporter().Move_UpdateSyncToServerEntity(Time::deltaTime());
}

void TargetFollower::MoveFollow_StopFollow_HoldCheck() {
    // Ending the move can end this life of the entity, so the mode is written only if it is still
    // the same one. Setting it back keeps the target, which makes this a pause and not the end of
    // the following.
    const SameLife alive(m_Entity);
    m_Mover.EndMove();
    if (alive) m_State.mode = MoveMode::FOLOOW_TARGET;
    MoveFollow_RestStartTime();
}

void TargetFollower::MoveFollow_Reset(const Transform& target) {
    body().set_position(target.TransformPoint({0, 0, -m_FollowMoveMixDis}));
    body().LookAt(target.position());
}

// The two distances need no reset, since MoveFollow_SetTarget overwrites them.
void TargetFollower::Reset() {
    m_FollowUseFloorHeight = true;
    m_FollowSafeDis = -1;
    m_FollowEntityId = -1;
}

} // namespace BigWorld
