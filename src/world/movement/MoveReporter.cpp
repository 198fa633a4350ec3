/*
 * Writes the entity's movement as IMap messages and decides when they go out. A message is written
 * field by field and closed by Wire::Send, so the order of the writes is its layout and must match
 * what the receiver reads. Move_UpdateSyncToServer paces moves by an accumulated timer, while jump
 * messages use the separate m_SynTime clock. Tagged moves are ordinary three-point moves: the
 * first point holds a tag in x, the second the data and the third the position.
 */
#include "world/movement/MoveReporter.h"

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "network/LuaSerialization.h"
#include "world/movement/EntityMover.h"
#include "world/movement/SceneHooks.h"

using namespace Engine;
using Wire = Network::LuaSerialization;

namespace BigWorld {
namespace {

constexpr std::string_view kModule = "IMap";
constexpr float kRollSendTime = 0.5f;
constexpr float kRotateSendTime = 0.05f;
/// A curve jump reports where it will be in this many seconds.
constexpr float kCurveLead = 0.1f;
constexpr int kAtPhaseChange = 1, kPeriodic = 2;

// Indexed by the mode's distance from NONE, so the names must follow the order of MoveMode and a
// new mode needs a name here.
constexpr std::array kModeNames = {"NONE",
                                   "HV",
                                   "PATH",
                                   "SYNC_POINT",
                                   "SYNC_TAGPLAYER",
                                   "SYNC_NEXTPATH",
                                   "SPECIAL_ATTACHTARGET",
                                   "FOLOOW_TARGET",
                                   "JUMP_MOVE",
                                   "CURVEJUMP_MOVE",
                                   "HVZ",
                                   "FIND_3D"};

// The height goes last: (1, 2, 3) is sent as 1, 3, 2.
void WritePoint(const Vector3& point) {
    Wire::WriteFloat(point.x);
    Wire::WriteFloat(point.z);
    Wire::WriteFloat(point.y);
}

void WritePoints(std::span<const Vector3> points) {
    Wire::WriteSize(int(points.size()));
    for (const Vector3& point : points) WritePoint(point);
}

// The casts keep 8 bits of type and 16 of typeEx2, so larger values would be cut.
void WriteIdentity(const GMEntity::EntityId2Server& identity) {
    Wire::WriteByte(uint8_t(identity.type));
    Wire::WriteInt(identity.typeEx);
    Wire::WriteShort(int16_t(identity.typeEx2));
    Wire::WriteInt(identity.id);
}

void SendMove(std::span<const Vector3> points) {
    WritePoints(points);
    Wire::Send(kModule, "move");
}

} // namespace

bool MoveReporter::IsLocalAtOrigin() const {
    return m_Entity.IsLocalPlayer() && position().ExactlyEquals({});
}

void MoveReporter::ComplainOfOrigin(std::string_view text) const {
    Log::Error("{0}{1}", text, kModeNames[int(m_State.mode) - int(MoveMode::NONE)]);
}

void MoveReporter::Move_SendPos2Server(float x, float y, float z) {
    if (!m_Entity.IsLocalPlayer()) return Log::Error("Move_SendPos2Server " + m_Entity.sceneObject()->name());
    const Vector3 point(x, y, z);
    // The origin is only logged; the point is still sent.
    if (point.ExactlyEquals({}))
        ComplainOfOrigin("GMEntity_Move_Sync.Move_SendPos2Server(float x, float y, float z). 同步 0,0,0位置给服务器");
    SendMove({&point, 1});
}

void MoveReporter::Move_SendPos2Server(std::span<const Vector3> posList) {
    if (!m_Entity.IsLocalPlayer())
        return Log::Error("非本机玩家调用异常Move_SendPos2Server {0}", m_Entity.sceneObject()->name());
    // Only the last point is tested, which is where tagged moves carry the position.
    if (!posList.empty() && posList.back().ExactlyEquals({}))
        ComplainOfOrigin("GMEntity_Move_Sync.Move_SendPos2Server(List<Vector3> posList). 同步 0,0,0位置给服务器");
    SendMove(posList);
}

void MoveReporter::Move_SendPos2ServerOtherEntity(std::span<const Vector3> posList) {
    WriteIdentity(m_Entity.entityId2Server());
    WritePoints(posList);
    Wire::Send(kModule, "entityMove");
}

void MoveReporter::Move_SendDirction2Server() {
    if (!m_Entity.IsLocalPlayer())
        return Log::Error("非本机玩家调用异常Move_SendDirction2Server {0}", m_Entity.sceneObject()->name());
    Wire::WriteInt(Math::ToInt(body().localEulerAngles().y));
    Wire::Send(kModule, "saveDirection");
}

void MoveReporter::Jump_SendPos2Server(const GMEntity::SJumpInfo& info) {
    WriteIdentity(m_Entity.entityId2Server());
    WritePoint(info.point);
    Wire::WriteInt(info.step);
    Wire::WriteInt(info.code);
    WritePoint(info.direction);
    Wire::WriteInt(info.jType);
    Wire::WriteInt(info.extend);
    Wire::WriteInt(info.solekey);
    // Without corners an empty list is written, so that its count is still in the message.
    WritePoints(info.corners ? std::span<const Vector3>(*info.corners) : std::span<const Vector3>());
    Wire::Send(kModule, "jump");
    if (!m_Entity.IsLocalPlayer()) Log::Error("非本机玩家调用异常Jump_SendPos2Server {0} ", "jump");
}

void MoveReporter::Move_SendCurPos2Server(bool isLocal) {
    const Vector3 point = isLocal ? position() : body().position();
    Move_SendPos2Server(point.x, point.y, point.z);
}

void MoveReporter::SendTagged(const Vector3& tag, const Vector3& data) {
    Move_SendPos2Server(std::array{tag, data, position()});
}

void MoveReporter::Move_SendCurDirAndPos2Server(bool isStop) {
    if (IsLocalAtOrigin())
        ComplainOfOrigin("GMEntity_Move_Sync.Move_SendCurDirAndPos2Server. 同步 0,0,0 位置给服务器 ");
    // The second field of the tag point tells whether useAxisYMove is on, and the data is the
    // rotation that the turn aims at, not the present one.
    SendTagged({isStop ? MOVE_SERVER_TAG_END_HV : MOVE_SERVER_TAG_BEGIN_HV, m_Mover.useAxisYMove ? 1.0f : 0.0f, 0},
               m_Mover.facing().m_Move_TargetQuaternion().eulerAngles());
}

void MoveReporter::Move_SendCurDirAndPos2ServerImmediate(bool syncDir) {
    if (IsLocalAtOrigin())
        ComplainOfOrigin("GMEntity_Move_Sync.Move_SendCurDirAndPos2ServerImmediate. 同步 0,0,0位置给服务器");
    SendPlacement(MOVE_SERVER_TAG_POS_IMMEDIATE, syncDir);
}

void MoveReporter::Move_SendCurDirAndPos2ServerImmediateEX(bool syncDir) {
    if (IsLocalAtOrigin())
        ComplainOfOrigin("GMEntity_Move_Sync.Move_SendCurDirAndPos2ServerImmediateEX. 同步 0,0,0位置给服务器");
    SendPlacement(MOVE_SERVER_TAG_POS_IMMEDIATE_EX, syncDir);
}

void MoveReporter::SendPlacement(float tag, bool syncDir) {
    SendTagged({tag, 0, 0}, body().localEulerAngles());
    if (syncDir) Move_SendDirction2Server();
}

void MoveReporter::Move_SendNextPathPoint2Server() {
    if (m_State.points.empty()) return;
    const Vector3 next = m_State.points.front();
    if (IsLocalAtOrigin()) ComplainOfOrigin("GMEntity_Move_Sync.Move_SendNextPathPoint2Server. 同步 0,0,0位置给服务器");
    SendPathPoint(next);
}

void MoveReporter::Move_SendNextPathPointSync2Server() {
    if (m_State.points.empty()) return;
    // Only the last point is sent; the ones before it are dropped when the list is cleared.
    SendPathPoint(m_State.points.back());
    m_State.ClearPoints();
}

void MoveReporter::SendPathPoint(Vector3 point) {
    const Vector3 tag(MOVE_SERVER_TAG_POS_NEXT, 0, 0);
    // Another entity's point needs its identity in the message, so it goes as entityMove with the
    // same three points.
    if (m_Entity.IsLocalPlayer())
        SendTagged(tag, point);
    else
        Move_SendPos2ServerOtherEntity(std::array{tag, point, position()});
}

void MoveReporter::Jump_SendCurDir2Server(Vector3 dir) {
    SendTagged({JUMP_SERVER_TAG_DIR_CURRENT, 0, 0}, dir);
}

void MoveReporter::Move_UpdateSyncToServer(float deltaTime, bool force, bool isStop) {
    const float interval = m_State.mode == MoveMode::HV ? moveSendInterval : moveSendPathInterval;
    // An interval of zero or less switches reporting off, even for forced calls. The start and end
    // hooks force a report because the timer alone could miss them.
    if (interval <= 0 || (!m_State.moving && !force)) return;
    m_Move_LastSendTime += deltaTime;
    // With an interval of 0.25 and frames of 0.1 the sum reaches 0.3 in the third frame, which
    // sends and starts again from 0.
    if (!force && m_Move_LastSendTime < interval) return;
    m_Move_LastSendTime = 0;

    switch (m_State.mode) {
    // The timer has restarted, but following sends nothing, not even a final direction.
    case MoveMode::FOLOOW_TARGET: return;
    case MoveMode::PATH: Move_SendNextPathPoint2Server(); break;
    case MoveMode::HV: Move_SendCurDirAndPos2Server(isStop); break;
    default: Move_SendCurPos2Server();
    }
    if (isStop && m_Entity.IsLocalPlayer()) Move_SendDirction2Server();
}

void MoveReporter::Move_UpdateSyncToServerEntity(float deltaTime) {
    // With reporting off the points are cleared, so that they do not pile up.
    if (moveSendPathInterval <= 0) return m_State.ClearPoints();
    m_Move_LastSendTime += deltaTime;
    if (m_Move_LastSendTime < moveSendPathInterval) return;
    m_Move_LastSendTime = 0;
    Move_SendNextPathPointSync2Server();
}

bool MoveReporter::TakeJumpTurn(float secondsBetween) {
    // The jump senders below share this clock: a direction sent at 10.0 holds back the periodic
    // report until 10.5. A wait of 0 lets the local player's message through at once, but still
    // restarts the clock. Unscaled time keeps the pace when the game's time is slowed.
    if (!m_Entity.IsLocalPlayer() || Time::unscaledTime() - m_SynTime < secondsBetween) return false;
    m_SynTime = Time::unscaledTime();
    return true;
}

// Fills only some fields of a record that is kept between messages. A periodic flight report
// therefore repeats the jType and code that were last stored, and a periodic curve report the
// step.
void MoveReporter::DescribeFlight() {
    const GMEntity::JumpVo& jump = m_Mover.jump().record();
    m_SJumpInfo.point = position();
    m_SJumpInfo.step = jump.step;
    m_SJumpInfo.direction = jump.dir;
}

void MoveReporter::DescribeCurve() {
    const CurveJump& curve = m_Mover.curveJump();
    m_SJumpInfo.solekey = m_Mover.jump().gate().configCode();
    m_SJumpInfo.jType = kCurveJumpType;
    // With 0.4 seconds elapsed this gives the point at 0.5, while the x of the direction field
    // carries the 0.4 itself.
    m_SJumpInfo.point = curve.PointAt(curve.elapsed() + kCurveLead);
    m_SJumpInfo.direction = {curve.elapsed(), 0, 0};
}

void MoveReporter::SendMsgToServer(int jumpType) {
    if (!TakeJumpTurn(0)) return;
    if (jumpType == kCurveJumpType) {
        DescribeCurve();
        m_SJumpInfo.step = m_Mover.curveJump().animStep();
    } else {
        DescribeFlight();
        m_SJumpInfo.jType = jumpType;
        m_SJumpInfo.code = m_Mover.jump().record().configId;
    }
    m_SJumpInfo.extend = kAtPhaseChange;
    Jump_SendPos2Server(m_SJumpInfo);
}

void MoveReporter::SendJumpDirection() {
    if (TakeJumpTurn(kRotateSendTime)) Jump_SendCurDir2Server(m_Mover.jump().record().dir);
}

void MoveReporter::RollSendToServer() {
    if (!TakeJumpTurn(kRollSendTime)) return;
    // A call in any mode but JUMP_MOVE is described as a curve jump.
    if (m_State.mode == MoveMode::JUMP_MOVE)
        DescribeFlight();
    else
        DescribeCurve();
    m_SJumpInfo.extend = kPeriodic;
    Jump_SendPos2Server(m_SJumpInfo);
}

} // namespace BigWorld
