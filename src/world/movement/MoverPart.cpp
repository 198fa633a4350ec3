/*
 * Does the timing, ground lookups and step checks that the movers share through one MoveState. A
 * step first passes ContinueWithPoints; Advance then moves the start of the segment along, so that
 * the next frame measures only from there.
 */
#include "world/movement/MoverPart.h"

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"

using namespace Engine;

namespace BigWorld {

void MoveState::RestartSegment(const Vector3& from) {
    startPos = from;
    startTime = Time::preciseTime();
}

// At speed 5, half a second into 10 units, the share is 0.25 and 7.5 units remain for the next
// call.
float MoveState::Advance(const Vector3& target, float speed) {
    const float share = speed * float(Time::preciseTime() - startTime) / Vector3::Distance(startPos, target);
    RestartSegment(Vector3::Lerp(startPos, target, share));
    return share;
}

float MoverPart::GroundUnder(const Vector3& point) const {
    float height;
    BigWorldUtility::GetFloorHeight(point.x, position().y, point.z, height);
    return height;
}

float MoverPart::TreadOn(const Vector3& point) const {
    float height;
    BigWorldUtility::GetFloorHeightEx(point.x, position().y, point.z, height, m_State.groundNormal);
    return height;
}

void MoverPart::WarnOfNoGround(const Vector3& point) const {
    Log::Warning("GMEntity.Move_UpdateSyncPointTime:: {0} 目标位置没有逻辑地表 {1}", m_Entity.sceneObject()->name(),
                 point.ToString());
}

bool MoverPart::ContinueWithPoints(size_t count) const {
    if (m_State.points.size() < count) {
        m_Mover.EndMove();
        return false;
    }
    // Scripts that run in BeginMove can start another move or empty the queue, so both are checked
    // again.
    const MoveMode mode = m_State.mode;
    return m_Mover.BeginMove() && m_State.mode == mode && m_State.points.size() >= count;
}

} // namespace BigWorld
