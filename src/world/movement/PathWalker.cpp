/*
 * Turns targets into queued points and walks the entity along them frame by frame. On the ground,
 * the points come from the caller or from a navigation path and are passed in order, while the
 * entity's height follows the floor or the water. A free walk keeps its goal in targetPos and a
 * single nearby point in the queue, which it chooses anew on the way. Both measure their steps
 * from startPos and startTime in the shared MoveState.
 */
#include "world/movement/PathWalker.h"

#include "core/XLogger.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "world/GMEntityDefine.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr float kSameSpot = 0.1f;
constexpr float kMeshSearchRadius = 2;
/// A free walk chooses its next point when a frame has covered this share of the way to the present one.
constexpr float kReplanShare = 0.5f;
/// An entity this far from its course was moved by something else.
constexpr float kDisplaced = 2;
constexpr int kClimbProbes = 6;
constexpr float kProbeSpacing = 1;
constexpr float kClearance = 1;

Vector3 Move_Find3D_Obstruct(const Vector3& start, const Vector3& end) {
    RaycastHit hit;
    const int mask = Layers::Bit(GMEntityDefine::floorLayer) | Layers::Bit(GMEntityDefine::wallLayer);
    return Physics::Raycast(start, end - start, hit, Vector3::Distance(start, end), mask) ? hit.point : end;
}

/// A point a few units towards the target that clears the ground on the way.
Vector3 PointOverGround(Vector3 walker, const Vector3& target) {
    // Ground is compared with the height gained so far. From height 10, ground at 12 raises it to
    // 13, and ground at 12.5 further on leaves it there. A target less than 6 units away on the
    // level is returned as it is, because the probes get within 1 unit of it.
    float clearHeight = walker.y;
    walker.y = 0;
    const Vector3 column(target.x, 0, target.z);
    for (int probe = 0; probe < kClimbProbes; ++probe) {
        if (Vector3::Distance(walker, column) < kProbeSpacing) return target;
        walker = Vector3::MoveTowards(walker, column, kProbeSpacing);
        if (const auto ground = BigWorldUtility::FloorAt(walker); ground && *ground > clearHeight)
            clearHeight = *ground + kClearance;
    }
    return {walker.x, std::max(clearHeight, 0.0f), walker.z};
}

} // namespace

bool PathWalker::IsInJump() const {
    return m_State.mode == MoveMode::JUMP_MOVE || m_State.mode == MoveMode::CURVEJUMP_MOVE;
}

void PathWalker::Move_PathPoint(float tx, float ty, float tz, bool added) {
    if (IsInJump()) return;
    m_State.mode = MoveMode::PATH;
    // A server's report is no path to append to, so it is discarded even with `added`.
    if (!added || m_State.holdsReport) m_State.ClearPoints();
    m_State.points.emplace_back(tx, ty, tz);
    m_State.RestartSegment(position());
}

void PathWalker::Move_NavMeshPath(const NavigationPath& path) {
    if (IsInJump()) return;
    // A walk keeps its clock, so that a new path costs it no frame. The other modes have not kept that clock.
    if (m_State.mode != MoveMode::PATH) m_State.startTime = Time::preciseTime();
    m_State.mode = MoveMode::PATH;
    m_State.ClearPoints();
    m_State.startPos = position();
    // Corners on the spot where the entity stands are left out, whatever their height. If none
    // remain, the next update ends the move.
    for (const Vector3& corner : path.corners())
        if (Level(corner - m_State.startPos).magnitude() >= kSameSpot) m_State.points.push_back(corner);
}

bool PathWalker::FindCompletePath(const Vector3& start, const Vector3& end) {
    if (!m_Move_Navpath) m_Move_Navpath = New<NavigationPath>();
    return Navigation::CalculatePath(start, end, NavigationAreas::kAll, *m_Move_Navpath) &&
           m_Move_Navpath->status() == NavigationPathStatus::Complete;
}

void PathWalker::Move_NavMeshFind(float tx, float ty, float tz) {
    const Vector3 target(tx, ty, tz);
    if (!FindCompletePath(position(), target)) {
        NavigationHit start, end;
        // Both ends are sampled before either is judged, so that the warning can tell which one is
        // off the mesh.
        const bool hasStart = Navigation::SamplePosition(position(), start, kMeshSearchRadius);
        const bool hasEnd = Navigation::SamplePosition(target, end, kMeshSearchRadius);
        if (!hasStart || !hasEnd || !FindCompletePath(start.position, end.position))
            return XLogger::WARNING_Format(
                "GMEntity_Move.Move_NavMeshFind CalculatePath failed startHit:{0}   targetHit:{1}", hasStart, hasEnd);
    }
    Move_NavMeshPath(*m_Move_Navpath);
}

void PathWalker::Move_UpdatePathPoint(float deltaTime) {
    m_Mover.facing().Move_UpdateRotation(deltaTime);
    // Time spent standing must not count as walked.
    if (!m_State.moving) m_State.startTime = Time::preciseTime();
    if (!ContinueWithPoints(1)) return;

    const Vector3 target = m_State.targetPos = m_State.points.front();
    if (Vector3::Distance(m_State.startPos, target) < kReached) return m_State.DropFirstPoint();

    const bool arrived = m_State.Advance(target, m_Entity.moveSpeed) >= 1;
    // startPos stays on the straight line between the points; this copy alone is put on the
    // ground.
    Vector3 next = m_State.startPos;
    const float ground = SupportUnder(next);
    if (!m_Mover.useAxisYMove) next.y = ground;
    if (arrived) {
        m_State.DropFirstPoint();
        // A height of 0 or less counts as no ground. The body then stays where it is, but the
        // point is already gone, so the walk goes on to the next.
        if (ground <= 0) return WarnOfNoGround(next);
    }
    StepTo(next);
}

float PathWalker::SupportUnder(const Vector3& point) const {
    const float ground = TreadOn(point);
    if (!m_Entity.IsLocalPlayer() && !m_Entity.IsAutoTaskRobot()) return ground;
    // These two float on the water, unless their path leads below it.
    float water;
    Vector3 normal;
    const bool hasWater = BigWorldUtility::GetCustomHeightEx(point.x, position().y, point.z, water, normal,
                                                             Layers::Bit(GMEntityDefine::waterSurface));
    // With water at 5 above ground at 1, a path point at height 7 gives 5 and one at 3 gives 3.
    return hasWater && water > ground ? std::min(point.y, water) : ground;
}

void PathWalker::StepTo(const Vector3& point) {
    // The heading needs the old position, so the turn comes before the move.
    m_Mover.facing().TurnTowards(Level(point - position()).normalized());
    body().set_localPosition(point);
    m_Mover.Move_OnUpdate();
}

void PathWalker::Move_Find3D(float tx, float ty, float tz) {
    m_State.mode = MoveMode::FIND_3D;
    m_State.targetPos = {tx, ty, tz};
    Move_Find3D_PreCalculate();
    m_State.RestartSegment(position());
}

void PathWalker::Move_Find3D_PreCalculate() {
    const Vector3 from = position(), target = m_State.targetPos;
    // A hit within 0.1 of the target is taken for the surface that it lies on, and does not hide
    // it.
    const bool isInView = Vector3::Distance(Move_Find3D_Obstruct(from, target), target) < kSameSpot;
    m_State.ClearPoints();
    m_State.points.push_back(isInView ? target : PointOverGround(from, target));
}

void PathWalker::Move_UpdatePath3D(float deltaTime) {
    m_Mover.facing().Move_UpdateRotation(deltaTime);
    if (!ContinueWithPoints(1)) return;

    const Vector3 point = m_State.points.front();
    // Dropping the one point leaves the queue empty, which ends the move at the next update.
    if (Vector3::Distance(m_State.startPos, point) < kReached) return m_State.DropFirstPoint();
    // With steps of 0.5 units, this happens once 1 unit or less is left.
    if (m_State.Advance(point, m_Entity.moveSpeed) >= kReplanShare) Move_Find3D_PreCalculate();
    StepTo(Vector3::Distance(position(), m_State.startPos) > kDisplaced ? position() : m_State.startPos);
}

void PathWalker::Reset() {
    if (m_Move_Navpath) m_Move_Navpath->ClearCorners();
}

} // namespace BigWorld
