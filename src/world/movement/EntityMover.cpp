/*
 * Steps one entity each frame and brackets its moves with start and end hooks. Step reads the
 * joystick first, which may set the mode, and then Move_Update hands the frame to the part that
 * the mode selects. The parts share one MoveState and call back BeginMove, Move_OnUpdate and
 * Move_OnEnd, from which the events, animations and server reports follow. Script handlers run
 * inside these calls and may release the entity, hence the SameLife checks before members are used
 * again.
 */
#include "world/movement/EntityMover.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/GuardedCall.h"
#include "world/movement/BigWorldUtility.h"
#include "world/skin/EntityAnimation.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kMoveEnded = 0, kMoveStarted = 1, kMoveWentOn = 2;
constexpr int kEveryFrameLevel = 2;
constexpr float kAddMoveOffset = 1.13f;
constexpr float kPresentHeight = -1;
constexpr float kGroundSearchReach = 2;

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    EntityMover::ClearEvents();
    EntityMover::addMoveOffset = kAddMoveOffset;
});

} // namespace

Event<void(int, int)> EntityMover::onMoveEvent;
float EntityMover::addMoveOffset = kAddMoveOffset;

// The base receives a reference to m_Move before that member is constructed, so its constructor
// may bind it but must not read it.
EntityMover::EntityMover(GMEntity& entity) : MoverPart(entity, *this, m_Move) {}

void EntityMover::ClearEvents() {
    onMoveEvent.Clear();
    EntityJump::onJumpEvent.Clear();
    EntityJump::onJumpStateChange.Clear();
    EntityJump::onHighJump.Clear();
    EntityJump::onContactJumpTrigger.Clear();
    CurveJump::onCurveAnimaStepChange.Clear();
    EntityEnvironment::onEnvStateChangeEvent.Clear();
    EntityEnvironment::onMinFlyHeightEvent.Clear();
    EntityEnvironment::onCanDivingEvent.Clear();
}

void EntityMover::Step(float deltaTime) {
    const SameLife alive(m_Entity);
    m_Steering.Joystick_Update();
    if (alive && !m_Motions.isMotioning()) Move_Update(deltaTime);
}

void EntityMover::Move_Update(float deltaTime) {
    // These three modes return before the pause test, the server report and the idle turn, so a
    // pause does not hold them back and no report is sent from here.
    if (m_Move.mode == MoveMode::SPECIAL_ATTACHTARGET) return;
    if (m_Move.mode == MoveMode::JUMP_MOVE) return m_Jump.Move_UpdateJump(deltaTime);
    if (m_Move.mode == MoveMode::FOLOOW_TARGET) return m_TargetFollower.MoveFollow_Update(deltaTime);

    const SameLife alive(m_Entity);
    if (!m_PauseMove) StepMode(deltaTime);
    if (!alive) return;
    m_Reporter.Move_UpdateSyncToServer(deltaTime);
    // Only an idle entity finishes its turn here; the steering steps turn it themselves.
    if (alive && m_Move.mode == MoveMode::NONE && m_Facing.isTurning()) m_Facing.Move_UpdateRotation(deltaTime);
}

void EntityMover::StepMode(float deltaTime) {
    switch (m_Move.mode) {
    case MoveMode::HV: return m_Steering.Move_UpdateVH(deltaTime);
    case MoveMode::HVZ: return m_Steering.Move_UpdateVHZ(deltaTime);
    case MoveMode::PATH: return m_PathWalker.Move_UpdatePathPoint(deltaTime);
    case MoveMode::FIND_3D: return m_PathWalker.Move_UpdatePath3D(deltaTime);
    case MoveMode::SYNC_POINT: return m_RemoteFollower.Move_UpdateSyncPointTime();
    case MoveMode::SYNC_TAGPLAYER: return m_RemoteFollower.Move_UpdateSyncTagPlayerTime(deltaTime);
    case MoveMode::SYNC_NEXTPATH: return m_RemoteFollower.Move_UpdateSyncNextPoint(deltaTime);
    case MoveMode::CURVEJUMP_MOVE: return m_CurveJump.Move_UpdateCurveJump(deltaTime);
    default: return;
    }
}

bool EntityMover::BeginMove() {
    if (m_Move.moving) return true;
    const SameLife alive(m_Entity);
    // Set before the hook, so that a handler which calls BeginMove again does not raise a second
    // start.
    m_Move.moving = true;
    Move_OnStart();
    return bool(alive);
}

void EntityMover::EndMove() {
    if (m_Move.moving) Move_OnEnd();
}

void EntityMover::Move_OnStart() {
    const SameLife alive(m_Entity);
    if (hostCtrlAnim)
        m_Entity.animation().Anim_PlayRun(1);
    else
        Move_CallEvent(kMoveStarted);
    if (alive) m_Reporter.Move_UpdateSyncToServer(0, true, false);
}

void EntityMover::Move_OnUpdate() {
    if (hostCtrlAnim) m_Entity.animation().Anim_PlayRun(1);
    if (movecallLevel == kEveryFrameLevel) Move_CallEvent(kMoveWentOn);
}

void EntityMover::Move_OnEnd() {
    const SameLife alive(m_Entity);
    // Cleared first, so an EndMove from within a handler does nothing.
    m_Move.moving = false;
    if (hostCtrlAnim)
        m_Entity.animation().Anim_PlayStand(1);
    else
        Move_CallEvent(kMoveEnded);
    if (alive) m_Reporter.Move_UpdateSyncToServer(0, true, true);
    // The mode is cleared after the report, which picks its message by the mode.
    if (alive) m_Move.mode = MoveMode::NONE;
}

void EntityMover::Move_CallEvent(int type) {
    if (movecallLevel != 0) RaiseGuarded(onMoveEvent, m_Entity.entityId(), type);
}

void EntityMover::Move_Pause(bool recover) {
    m_PauseMove = !recover;
    if (m_PauseMove) EndMove();
}

void EntityMover::Move_Stop() {
    m_Facing.Move_StopRotaction();
    m_Steering.Rest();
    // Emptied before the end hook, so that its report in PATH mode finds no next point to send.
    m_Move.ClearPoints();
    EndMove();
}

void EntityMover::Move_SetAttachTarget(const Ref<Transform>& ts) {
    // Detaching resets the mode only if the attachment still owns it, so a move begun since then
    // goes on.
    if (ts)
        m_Move.mode = MoveMode::SPECIAL_ATTACHTARGET;
    else if (m_Move.mode == MoveMode::SPECIAL_ATTACHTARGET)
        m_Move.mode = MoveMode::NONE;
    m_Entity.EnableLateUpdate(bool(ts));
    m_MoveAttachSpecial_Target = ts;
    if (ts) return;

    Vector3 spot = body().position();
    if (!BigWorldUtility::GetFloorHeightEx(spot.x, spot.y, spot.z, spot.y, m_Move.groundNormal)) return;
    Place(spot);
    body().set_localRotation(m_Facing.Upright());
}

void EntityMover::MoveSpecial_Update() {
    const Ref<Transform>& target = m_MoveAttachSpecial_Target;
    // Move_HV can change the mode while the target is still stored; the pose is then no longer
    // copied.
    if (m_Move.mode == MoveMode::SPECIAL_ATTACHTARGET && target)
        body().SetPositionAndRotation(target->position(), target->rotation());
}

void EntityMover::SetPosition2D(float x, float z, float y) {
    if (const auto ground = BigWorldUtility::FloorAt({x, y == kPresentHeight ? position().y : y, z}))
        return Place({x, *ground, z});
    Vector3 nearby;
    if (!BigWorldUtility::GetFloorValidPosition(x, 0, z, nearby, kGroundSearchReach))
        XLogger::WARNING_Format("GMEntity.SetPosition2D 此点位置无有效地面  x:{0} z:{1}   {2}", x, z,
                                m_Entity.ToString());
    Place(nearby);
}

void EntityMover::SetLocalPosition() {
    const Vector3 from = position();
    const Vector3 step = Vector3::forward() * Time::deltaTime() * m_Entity.moveSpeed;
    // The controller takes a displacement, so the height is given as a difference: from 10 to
    // ground at 9.7 is a step of -0.3. Without footing the entity does not move.
    if (const auto ground = m_Steering.FootingAt(from + step))
        m_Entity.moveCharacterController()->Move({step.x, *ground - from.y, step.z});
}

void EntityMover::Move_Release() {
    m_MoveAttachSpecial_Target = nullptr;
    // Muted first, so that resetting the parts raises no move event.
    movecallLevel = 0;
    m_TargetFollower.Reset();
    m_Facing.Reset();
    m_Steering.Reset();
    m_PathWalker.Reset();
    m_Jump.Reset();
    m_CurveJump.Reset();
    m_Reporter.moveSendInterval = m_Reporter.moveSendPathInterval = 0;
    // Reset in place, since the parts keep references to this object.
    m_Move = {};
}

} // namespace BigWorld
