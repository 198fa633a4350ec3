/*
 * Flies a jump by integrating speed and acceleration in each update, and stops it at walls, ground
 * and water. Move_Jump takes over a jump record, Move_UpdateJump advances it, and Jump_StateChange
 * enters a phase, reports it to the server and then tells the scripts. Several times in the record
 * are durations that become points in unscaled time only when their phase begins. Event listeners
 * may release the entity in the middle of a step, which is why SameLife is tested before the work
 * goes on.
 */
#include "world/movement/EntityJump.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "world/GMEntityDefine.h"
#include "world/GuardedCall.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"
#include "world/movement/GMEntityBehaviour.h"
#include "world/movement/SceneHooks.h"

using namespace Engine;

namespace BigWorld {
namespace {

using JumpState = GMEntity::JumpState;

constexpr float kWallReach = 1;
// Longer than kWallReach, so that a crash puts the entity behind the point where the step began.
constexpr float kCrashBackDis = 2;
constexpr float kGroundRayOffset = 2;
constexpr float kLandingHeight = 0.5f;
constexpr float kBottomlessFall = 15;
/// The share of a steering input that each call takes into the direction.
constexpr float kChangeDirSpeed = 0.06f;
constexpr float kTurnRate = 3;
constexpr float kTurnedDegrees = 0.5f;
constexpr float kCorrectionRate = 2;
constexpr float kCorrected = 0.1f;

// The table below is indexed by the phase's number, so its order must follow the enum. The number
// sent is separate: for FlashBack it is -1.
struct Announcement {
    int jumpType;
    const char* logLine;
};

/// By phase.
constexpr Announcement kAnnouncements[] = {
    {0, "【跳跃】结束 JumpState.None"},  {1, "【跳跃】起跳 JumpState.StartJump"},
    {2, "【跳跃】滑翔 JumpState.Glide"}, {3, "【跳跃】坠落 JumpState.Fall"},
    {4, "【跳跃】落地 JumpState.Reach"}, {-1, "【跳跃】闪回 JumpState.FlashBack"},
};

/// 0 without ground.
float GroundBelow(const Vector3& point) {
    float height;
    return BigWorldUtility::GetFloorHeightWithOffset(point.x, point.y, point.z, kGroundRayOffset, height) ? height : 0;
}

// Looks for the Floor layer within 1 unit. A hit at exactly the origin counts as none.
std::optional<Vector3> CrashWall(const Vector3& from, const Vector3& direction) {
    static const int floorMask = Layers::Bit(Layers::Find("Floor"));
    RaycastHit hit;
    if (!Physics::Raycast(from, direction, hit, kWallReach, floorMask) || hit.point.ExactlyEquals({})) return {};
    return hit.point;
}

} // namespace

Event<void(int, int)> EntityJump::onJumpEvent;
Event<void(int, int, int)> EntityJump::onJumpStateChange;
Event<void(int, Vector3)> EntityJump::onHighJump;
Event<void(int, int, bool)> EntityJump::onContactJumpTrigger;

JumpGate& EntityJump::gate() const {
    if (m_currentJumpPoint.IsEmpty()) Fail("entity {} has touched no jump gate", m_Entity.entityId());
    return *m_currentJumpPoint;
}

void EntityJump::Move_Jump(GMEntity::JumpVo jumpVo, bool isChangeState) {
    const SameLife alive(m_Entity);
    m_Mover.Move_Stop();
    if (!alive) return;
    m_vo = jumpVo;
    // Must come before the look rotation is made, since it replaces the direction.
    if (m_vo.isAuto) AimThroughGate();
    m_vo.startTime += Time::unscaledTime();
    m_vo.jumpQuaternion = Quaternion::LookRotation(m_vo.dir);
    m_State.mode = MoveMode::JUMP_MOVE;
    // A mirrored jump must not bend towards the direction of a turn that is long over.
    if (!m_StartRotate) m_RotateTargetDir = m_vo.dir;
    // Set only after the test above, which needs the old m_StartRotate. A mirrored jump begins
    // with a turn, and its early phases are not timed here.
    m_IsSyncJump = m_StartRotate = !isChangeState;
    RememberGroundUnder(position());
    if (!isChangeState) return;

    body().set_localRotation(m_vo.jumpQuaternion);
    // A forced drop begins in Fall, so Jump_OnStart does not run and no kStarted is raised.
    if (m_vo.isForceDrop) {
        m_vo.speedH = m_vo.dropSpeedH;
        m_vo.speedV = m_vo.dropSpeedV;
    }
    Jump_StateChange(m_vo.isForceDrop ? JumpState::Fall : JumpState::StartJump);
}

void EntityJump::AimThroughGate() {
    m_vo.dir = Level((gate().targetPos() - gate().startPos()).normalized());
    m_IsRecordCurve = gate().isRecordCurve();
    // A gate jump that begins while another is under way goes on with the same recording.
    if (m_IsRecordCurve && !m_Jump_Jumping) m_Recorder.Clear();
}

void EntityJump::Move_UpdateJump(float deltaTime) {
    const SameLife alive(m_Entity);
    // None counts as flight too: a mirrored jump already moves before its first phase has been
    // reported.
    if (m_Phase <= JumpState::Fall) Fly(deltaTime);
    if (!alive || m_State.mode != MoveMode::JUMP_MOVE) return;
    if (m_StartRotate) Turn(deltaTime);
    // The phase is tested again because Fly may just have ended the flight.
    if (m_Phase <= JumpState::Fall) m_Mover.reporter().RollSendToServer();
    ModifyPos();
    TimeCheck(Time::unscaledTime());
}

void EntityJump::Fly(float deltaTime) {
    const Vector3 from = position();
    const Vector3 next = CountMovePos(from, deltaTime);
    if (CheckCrashWall(next, from)) return;
    // Until startTime the floor is ignored; otherwise the ground just left, still within
    // kLandingHeight, would end the jump at once.
    if (Time::unscaledTime() > m_vo.startTime && CheckTerrainFloor(from, next)) return;
    Place(next);
    if (m_IsRecordCurve) m_Recorder.Add(next, deltaTime);
}

// The speed changes before the position does: a speedV of 5 with an acceleration of -10 over 0.1 s
// becomes 4 and lifts by 0.4. The horizontal speed changes only in Fall, where braking ends at 0
// and never turns into backward flight.
Vector3 EntityJump::CountMovePos(const Vector3& from, float deltaTime) {
    const bool isFalling = m_Phase == JumpState::Fall;
    if (isFalling && m_vo.speedH > 0) m_vo.speedH = std::max(m_vo.speedH + m_vo.dropAcceleraH * deltaTime, 0.0f);
    m_vo.speedV += (isFalling ? m_vo.dropAcceleraV : m_vo.upAcceleraV) * deltaTime;
    return from + m_vo.dir * m_vo.speedH * deltaTime + Vector3(0, m_vo.speedV * deltaTime, 0);
}

bool EntityJump::CheckCrashWall(const Vector3& next, const Vector3& from) {
    Vector3 direction = (next - from).normalized();
    // Without its downward part the ray finds walls rather than the floor below. The vector is not
    // normalized again: (0, -0.6, 0.8) becomes (0, 0, 0.8), and a wall at z = 10 puts the entity
    // at 8.4.
    direction.y = std::max(direction.y, 0.0f);
    const auto wall = CrashWall(from, direction);
    if (!wall) return false;

    Place(*wall - direction * kCrashBackDis);
    m_vo.speedH = 0;
    m_vo.speedV = m_vo.crashFallSpeed;
    m_vo.isForceDrop = false;
    // A crash during Fall changes the speeds but does not announce the phase twice.
    if (m_Phase < JumpState::Fall) Jump_StateChange(JumpState::Fall);
    return true;
}

void EntityJump::RememberGroundUnder(const Vector3& point) {
    // GroundBelow gives 0 for no ground, so the last known place is kept over a gap.
    if (const float ground = GroundBelow(point); ground > 0) m_PreFloorPos = {point.x, ground, point.z};
}

// Lands on the higher of water and ground. With water at 3, ground at 1 and the next height 3.4,
// the gap of 0.4 is within 0.5, so the entity is put at 3, on water. A point below the surface
// lands as well and is lifted to it.
bool EntityJump::CheckTerrainFloor(const Vector3& from, const Vector3& next) {
    RememberGroundUnder(from);
    const float water = BigWorldUtility::WaterAt(next).value_or(0), ground = GroundBelow(next);
    // Set before the phase changes, because Jump_StateChange passes it to the scripts.
    m_IsOverWater = water > ground;
    if (const float top = std::max(water, ground); top > 0) {
        if (next.y - top > kLandingHeight) return false;
        Place({next.x, top, next.z});
        Jump_StateChange(JumpState::Reach);
        return true;
    }
    // Reached only where there is neither ground nor water. With the last ground at 20, a local
    // player who falls to 4.9 has dropped 15.1 and is put back.
    if (!m_Entity.IsLocalPlayer() || m_Phase != JumpState::Fall || m_PreFloorPos.y - next.y <= kBottomlessFall)
        return false;
    Place(m_PreFloorPos);
    Jump_StateChange(JumpState::FlashBack);
    return true;
}

// The direction also steers the flight, so the path bends with the body. The turn ends once a step
// changes the rotation by no more than half a degree.
void EntityJump::Turn(float deltaTime) {
    m_vo.dir = Vector3::Lerp(m_vo.dir, m_RotateTargetDir, deltaTime * kTurnRate);
    m_vo.jumpQuaternion = Quaternion::LookRotation(m_vo.dir);
    if (Quaternion::Angle(body().localRotation(), m_vo.jumpQuaternion) <= kTurnedDegrees) m_StartRotate = false;
    body().set_localRotation(m_vo.jumpQuaternion);
}

void EntityJump::TimeCheck(float now) {
    // The early phases of a mirrored jump come from outside, but it leaves Reach and FlashBack by
    // itself.
    if (m_IsSyncJump && m_Phase < JumpState::Fall) return;
    // Raised again in each update for as long as the automatic jump lasts past its time.
    if (m_vo.isAuto && now > m_vo.autoTime) RaiseGuarded(onJumpEvent, m_Entity.entityId(), kAutoTimePassed);

    if (m_Phase == JumpState::StartJump && now > m_vo.shiftGlideTime)
        Jump_StateChange(JumpState::Glide);
    else if (m_Phase == JumpState::Glide && now > m_vo.dropTime)
        Jump_StateChange(JumpState::Fall);
    else if ((m_Phase == JumpState::Reach && now > m_vo.attachTime) || m_Phase == JumpState::FlashBack)
        Jump_StateChange(JumpState::None);
}

void EntityJump::Jump_StateChange(JumpState state) {
    const SameLife alive(m_Entity);
    // Set first, so that listeners called by BeginPhase already see the new phase.
    m_Phase = state;
    BeginPhase(state);
    // A number outside the table, negative ones included, is not sent, but the scripts still hear
    // of it.
    if (alive && size_t(state) < std::size(kAnnouncements)) {
        const Announcement& announcement = kAnnouncements[size_t(state)];
        m_Mover.reporter().SendMsgToServer(announcement.jumpType);
        Log::Info(announcement.logLine);
    }
    const int extraData = state == JumpState::Reach ? int(m_IsOverWater) : -1;
    if (alive) RaiseGuarded(onJumpStateChange, m_Entity.entityId(), int(state), extraData);
}

void EntityJump::BeginPhase(JumpState state) {
    switch (state) {
    case JumpState::None: return ExitJump();
    case JumpState::StartJump: return Jump_OnStart();
    // The glide's length counts from here and not from the take-off.
    case JumpState::Glide: m_vo.dropTime += Time::unscaledTime(); return;
    case JumpState::Reach:
        // A correction left over from the flight would pull the entity off its landing place.
        m_ModifyPos.reset();
        m_vo.attachTime += Time::unscaledTime();
        return;
    default: return;
    }
}

void EntityJump::Jump_OnStart() {
    m_vo.shiftGlideTime += Time::unscaledTime();
    m_Jump_Jumping = true;
    RaiseGuarded(onJumpEvent, m_Entity.entityId(), kStarted);
}

void EntityJump::Jump_OnEnd() {
    const SameLife alive(m_Entity);
    // Cleared before the event, so that a listener finds the jump over.
    m_Jump_Jumping = false;
    RaiseGuarded(onJumpEvent, m_Entity.entityId(), kEnded);
    if (alive) m_State.mode = MoveMode::NONE;
}

void EntityJump::ExitJump() {
    const SameLife alive(m_Entity);
    Jump_OnEnd();
    if (!alive) return;
    m_IsSyncJump = m_StartRotate = false;
    // The exchange clears the flag, so a recording is handed over once.
    if (std::exchange(m_IsRecordCurve, false)) m_Recorder.RecordCurve(gate().targetPos());
}

void EntityJump::UpdateDirection(float h, float v) {
    if (m_vo.isAuto || m_Phase > JumpState::Fall || Time::unscaledTime() < m_vo.canRotateTime) return;
    m_RotateTargetDir = Level(EntitySteering::ConverstDirection(h, v).normalized());
    // A first small share is taken at once and Turn makes the rest: (0, 0, 1) steered to (1, 0, 0)
    // becomes (0.06, 0, 0.94), then is normalized.
    m_vo.dir = Vector3::Lerp(m_vo.dir, m_RotateTargetDir, kChangeDirSpeed).normalized();
    m_StartRotate = true;
    m_Mover.reporter().SendJumpDirection();
}

void EntityJump::Jump_SynChangeRotateDir(float x, float y, float z) {
    m_RotateTargetDir = {x, y, z};
    m_StartRotate = true;
}

void EntityJump::Jump_ModifyPosError(float x, float y, float z) {
    // Positions reported outside the flight are dropped.
    if (m_Phase >= JumpState::StartJump && m_Phase <= JumpState::Fall) m_ModifyPos = Vector3(x, y, z);
}

void EntityJump::ModifyPos() {
    if (!m_ModifyPos || m_Entity.IsLocalPlayer()) return;
    const Vector3 reported = *m_ModifyPos;
    // From 1 unit away, a frame of 0.05 s closes a tenth of the gap. Below 0.1 the position is
    // taken over exactly and the correction ends.
    if (Vector3::Distance(position(), reported) >= kCorrected)
        return Place(Vector3::Lerp(position(), reported, kCorrectionRate * Time::deltaTime()));
    m_ModifyPos.reset();
    Place(reported);
}

Ref<GMEntityBehaviour> EntityJump::entityBehaviour() {
    if (!m_Behaviour) m_Behaviour = m_Entity.sceneObject()->GetOrAddComponent<GMEntityBehaviour>();
    return m_Behaviour;
}

void EntityJump::InitJumpOnTriggerEnterEvent() {
    if (m_Entity.IsLocalPlayer() || m_Entity.IsAutoTaskRobot())
        entityBehaviour()->onControllerColliderTriggerEnter.Add(
            {&m_Entity, this, &EntityJump::Jump_ContactJumpTrigger});
}

void EntityJump::Jump_ContactJumpTrigger(const Ref<Collider>& collider) {
    // An earlier listener may have released the entity.
    if (!m_Behaviour || !collider->CompareTag(GMEntityDefine::skipJumpTag)) return;
    const Ref<JumpGate> touched = collider->GetComponent<JumpGate>();
    if (!touched) return;
    // Stored before the event, so that a listener can start an automatic jump through this gate.
    m_currentJumpPoint = touched;
    RaiseGuarded(onContactJumpTrigger, m_Entity.entityId(), touched->configCode(), touched->isUseCurve());
}

// The record and the turn's direction may stay: the next Move_Jump replaces both, as m_StartRotate
// is false by then.
void EntityJump::Reset() {
    m_Phase = JumpState::None;
    m_Jump_Jumping = m_IsSyncJump = m_StartRotate = m_IsRecordCurve = false;
    m_ModifyPos.reset();
    m_currentJumpPoint = nullptr;
    if (const Ref<GMEntityBehaviour> behaviour = std::exchange(m_Behaviour, nullptr)) behaviour->Destroy();
}

} // namespace BigWorld
