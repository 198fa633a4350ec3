/*
 * Replays an entity's movement from server messages, in three modes that share one MoveState.
 * Points to pass are queued and walked in turn, a player's report is extrapolated along its
 * direction, and a path report brings the entity to the next point together with the server's. A
 * message sets the mode and the queue, and the update of that mode reads them, so the two entries
 * of a report mean different things in the two report modes. An update that finds too few entries
 * ends the move.
 */
#include "world/movement/RemoteFollower.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/movement/EntityMover.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr float kMoveTimeOut = 1;
constexpr size_t kReportEntries = 2;
/// An entity that is this far from its next point, or further than that from its prediction, is put there.
constexpr float kPointSnapDistance = 15;
constexpr float kPredictionSnapDistance = 5;
constexpr float kStopTolerance = 1;
constexpr float kLookAhead = 5;
constexpr float kFreeAimDegrees = 5;
constexpr float kFullAimDegrees = 100;
constexpr float kReckoningTurnRate = 10;

// The limit is public and static, so a value set during one game would otherwise last into the
// next.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { RemoteFollower::moveTimeOut = kMoveTimeOut; });

Vector3 FromServer(float x, float y, float z) {
    return {x, z, y};
}

// The point being walked to counts as waiting. At speed 5, three points give 9 units per second
// and six give 45.
float CatchUpFactor(size_t waitingPoints) {
    return waitingPoints >= 6 ? 9 : waitingPoints >= 3 ? 1.8f : waitingPoints >= 2 ? 1.2f : 1;
}

/// Closes in on the reported line gently, so that the entity does not zigzag along it.
Vector3 AimAlong(const Vector3& direction, const Vector3& toPrediction) {
    // Aims at a point 5 units beyond the prediction. From 2 units beside it the angle is about 22
    // degrees, so the result lies 22 percent of the way from the reported direction to the aim.
    const Vector3 aim = (toPrediction + direction * kLookAhead).normalized();
    const float angle = Vector3::Angle(aim, direction);
    return angle > kFreeAimDegrees ? Vector3::Lerp(direction, aim, angle / kFullAimDegrees) : aim;
}

/// Slows an entity that is ahead of its prediction and hurries one that is behind.
float PaceFactor(const Vector3& direction, const Vector3& toPrediction) {
    constexpr float kBase = 0.98f;
    const float distance = toPrediction.magnitude();
    // An angle over 90 means that the prediction lies behind. At speed 5 and 3 units apart, an
    // entity ahead goes about 4.5 and one behind about 5.4.
    if (Vector3::Angle(toPrediction.normalized(), direction) > 90)
        return kBase * (distance < 2 ? 0.95f : distance < 5 ? 0.92f : 0.9f);
    return kBase * (distance < 2 ? 1.05f : distance < 4 ? 1.1f : 1.2f);
}

} // namespace

float RemoteFollower::moveTimeOut = kMoveTimeOut;

void RemoteFollower::Move_SyncSrvPoint(float x, float y, float z) {
    if (m_State.holdsReport) m_State.ClearPoints();
    // A move of another mode may be under way, which has left the segment's start behind.
    if (m_State.mode != MoveMode::SYNC_POINT) m_State.RestartSegment(position());
    m_State.mode = MoveMode::SYNC_POINT;
    m_State.points.push_back(FromServer(x, y, z));
}

void RemoteFollower::Move_SyncSrvPointTagPlayer(float dirx, float diry, float dirz, float x, float y, float z,
                                                bool isStop) {
    const Vector3 reported = FromServer(x, y, z);
    TakeReport(MoveMode::SYNC_TAGPLAYER, FromServer(dirx, diry, dirz), reported);
    if (!isStop) return;
    // The report just taken has set the mode, so an empty queue makes its next update end the
    // move. When the entity is too far off, the point is passed on in server axes, because
    // Move_SyncSrvPoint converts it itself.
    m_State.ClearPoints();
    if (Vector3::Distance(position(), reported) > kStopTolerance) Move_SyncSrvPoint(x, y, z);
}

void RemoteFollower::Move_SyncSrvNextPoint(float x, float y, float z, float cx, float cy, float cz) {
    TakeReport(MoveMode::SYNC_NEXTPATH, FromServer(x, y, z), FromServer(cx, cy, cz));
    // The way done counts from startPos, which the report has just reset.
    m_TempMoveDis = 0;
}

void RemoteFollower::TakeReport(MoveMode mode, const Vector3& first, const Vector3& second) {
    // Dead reckoning derives the age of the report from the startTime set here.
    m_State.RestartSegment(position());
    m_State.mode = mode;
    m_State.points = {first, second};
    m_State.holdsReport = true;
}

Vector3 RemoteFollower::Standing(const Vector3& point, float ground) const {
    return {point.x, m_Mover.useAxisYMove ? point.y : ground, point.z};
}

bool RemoteFollower::Arrive(const Vector3& point, float ground) {
    m_State.RestartSegment(point);
    m_State.DropFirstPoint();
    // The point is used up even without ground, so the next segment begins there while the body
    // stays behind.
    if (ground <= 0) WarnOfNoGround(point);
    return ground > 0;
}

void RemoteFollower::Move_UpdateSyncPointTime() {
    if (!m_State.moving) m_State.RestartSegment(position());
    if (!ContinueWithPoints(1)) return;

    const Vector3 target = m_State.targetPos = Standing(m_State.points.front(), 0);
    // Arrive and RestartSegment can leave a real height in startPos, which would lengthen the way
    // to a flattened target.
    m_State.startPos = Standing(m_State.startPos, 0);
    const Vector3 heading = target - m_State.startPos;
    const float distance = heading.magnitude();
    if (distance < kReached) return m_State.DropFirstPoint();

    const float share = m_State.Advance(target, m_Entity.moveSpeed * CatchUpFactor(m_State.points.size()));
    const bool snaps = distance >= kPointSnapDistance;
    const Vector3 reached = snaps ? target : m_State.startPos;
    const float ground = GroundUnder(reached);
    const Vector3 next = Standing(reached, ground);
    if ((snaps || share >= 1) && !Arrive(next, ground)) return;

    body().set_localPosition(next);
    body().set_localRotation(m_Mover.facing().LookAlong(Level(heading)));
    m_Mover.Move_OnUpdate();
}

void RemoteFollower::Move_UpdateSyncTagPlayerTime(float deltaTime) {
    if (!ContinueWithPoints(kReportEntries)) return;

    const float age = float(Time::preciseTime() - m_State.startTime);
    const Vector3 direction = Quaternion::Euler(m_State.points[0]) * Vector3::forward();
    // A report 0.4 seconds old at speed 5 predicts a place 2 units further on.
    const Vector3 prediction = m_State.points[1] + direction * age * m_Entity.moveSpeed;
    const Vector3 from = position();
    const Vector3 toPrediction = prediction - from;
    if (toPrediction.magnitude() > kPredictionSnapDistance) {
        body().set_localPosition(prediction);
        body().set_localRotation(Quaternion::LookRotation(direction));
        return;
    }

    const Vector3 aim = AimAlong(direction, toPrediction);
    const Vector3 ahead = from + aim * m_Entity.moveSpeed * PaceFactor(direction, toPrediction) * deltaTime;
    const float ground = GroundUnder(ahead);
    const Vector3 next = Standing(ahead, ground);
    if (ground <= 0) return WarnOfNoGround(next);
    // The empty queue ends the move at the next update.
    if (age > moveTimeOut) return m_State.ClearPoints();

    // The controller's move can reach scripts that release the entity, after which its body must
    // not be touched.
    const SameLife alive(m_Entity);
    m_Entity.moveCharacterController()->Move(next - from);
    if (!alive) return;
    body().set_localRotation(
        Quaternion::Lerp(body().localRotation(), m_Mover.facing().LookAlong(aim), deltaTime * kReckoningTurnRate));
    m_Mover.Move_OnUpdate();
}

void RemoteFollower::Move_UpdateSyncNextPoint(float deltaTime) {
    m_Mover.facing().Move_UpdateRotation(deltaTime);
    if (!ContinueWithPoints(kReportEntries)) return;

    const Vector3 target = m_State.targetPos = m_State.points[0];
    const float distance = Vector3::Distance(m_State.startPos, target);
    if (distance < kReached) return m_State.DropFirstPoint();

    // When the server's entity is there already, the stride is infinite, which means arrival.
    const float secondsOnServer = Vector3::Distance(target, m_State.points[1]) / m_Entity.moveSpeed;
    // With 6 units to go here, 3 on the server and speed 3, the server's entity needs 1 second, so
    // a frame of 0.1 seconds adds 0.6 units. startPos stays put until arrival, and the sum grows
    // instead.
    const float stride = distance / secondsOnServer * deltaTime;
    // An infinite stride from a zero deltaTime is not a number, and adding it would spoil the sum
    // until the next report.
    if (!std::isnan(stride)) m_TempMoveDis += stride;
    const float share = m_TempMoveDis / distance;
    const Vector3 reached = Vector3::Lerp(m_State.startPos, target, share);
    const float ground = TreadOn(reached);
    const Vector3 next = Standing(reached, ground);
    if (share >= 1 && !Arrive(next, ground)) return;

    const Vector3 heading = Level(next - position());
    body().set_localPosition(next);
    // A step straight up or down has no heading to turn to.
    if (heading != Vector3()) m_Mover.facing().TurnTowards(heading);
    m_Mover.Move_OnUpdate();
}

} // namespace BigWorld
