/*
 * Moves an entity along a gate's curve and steps through the jump phases by time. Move_CurveJump
 * copies the request, picks the gate and enters the first phase. Each update then places the
 * entity, moves on to the next animation step when its time has come, and checks whether the phase
 * has run out. Phase changes call outside handlers that may end the entity's life, so the code
 * tests for that before it goes on.
 */
#include "world/movement/CurveJump.h"

#include "engine/scene/Time.h"
#include "world/GuardedCall.h"
#include "world/movement/EntityMover.h"
#include "world/movement/SceneHooks.h"

using namespace Engine;

namespace BigWorld {
namespace {

using JumpState = GMEntity::JumpState;

bool HasDurations(const GMEntity::CurveJumpVo& jump, int step) {
    return step >= 1 && size_t(step) <= std::min(jump.shiftGlideTime.size(), jump.dropTime.size());
}

Ref<JumpGate> RegisteredGate(int configCode) {
    const Ref<JumpGate> gate = SceneHooks::findJumpGate ? SceneHooks::findJumpGate(configCode) : nullptr;
    if (!gate) Fail("Move_CurveJump: no jump gate has the code {}", configCode);
    return gate;
}

} // namespace

Event<void(int, int)> CurveJump::onCurveAnimaStepChange;

void CurveJump::Move_CurveJump(GMEntity::CurveJumpVo curveJumpVo) {
    const SameLife alive(m_Entity);
    m_Mover.Move_Stop();
    if (!alive) return;
    // This fails after the old movement has stopped, but before the gate or the stored jump
    // changes.
    if (!HasDurations(curveJumpVo, curveJumpVo.animStep))
        Fail("Move_CurveJump: shiftGlideTime and dropTime have no entry for animStep {}", curveJumpVo.animStep);
    EntityJump& jump = m_Mover.jump();
    jump.UseGate(curveJumpVo.isSync ? RegisteredGate(curveJumpVo.configId) : Ref<JumpGate>(&jump.gate()));

    m_curveVo = std::move(curveJumpVo);
    m_CurrerntCurveMoveTime = m_curveVo.isSync ? m_curveVo.currentTime : 0;
    // The joining phase is worked out first because entering a phase rewrites the durations it
    // reads.
    Curve_StateChange(m_curveVo.isSync ? PhaseAtJoining() : JumpState::StartJump);
    if (alive) m_State.mode = MoveMode::CURVEJUMP_MOVE;
}

// With a glide after 0.5 seconds that lasts 1, joining at 0.4 gives StartJump, at 1.2 Glide and at
// 2 Fall.
JumpState CurveJump::PhaseAtJoining() {
    const float glideBegins = OfThisStep(m_curveVo.shiftGlideTime);
    if (elapsed() <= glideBegins) return JumpState::StartJump;
    return elapsed() <= glideBegins + OfThisStep(m_curveVo.dropTime) ? JumpState::Glide : JumpState::Fall;
}

// Steps count from 1, so step 1 reads entry 0. The reference lets Curve_StateChange alter the
// stored time.
float& CurveJump::OfThisStep(std::vector<float>& times) const {
    return times[CheckedIndex(m_curveVo.animStep - 1, times.size())];
}

Vector3 CurveJump::PointAt(float seconds) const {
    // A jump without a positive total time goes straight to the curve's end instead of dividing by
    // zero.
    return m_Mover.jump().gate().CurveMove(m_curveVo.totalTime > 0 ? Math::Clamp01(seconds / m_curveVo.totalTime) : 1);
}

void CurveJump::Curve_StateChange(JumpState state) {
    const SameLife alive(m_Entity);
    m_CurveState = state;
    RaiseGuarded(EntityJump::onJumpStateChange, m_Entity.entityId(), int(state), -1);
    if (!alive) return;

    const float now = Time::unscaledTime();
    switch (state) {
    case JumpState::None:
        m_Mover.reporter().SendMsgToServer(int(JumpState::None));
        if (alive) m_Mover.jump().Jump_OnEnd();
        return;
    case JumpState::StartJump:
        // The duration becomes a deadline in place: 0.5 entered at time 100 turns into 100.5. A
        // step must therefore enter each timed phase only once, or the time is added again.
        OfThisStep(m_curveVo.shiftGlideTime) += now;
        m_Mover.jump().Jump_OnStart();
        if (alive) m_Mover.reporter().SendMsgToServer(MoveReporter::kCurveJumpType);
        return;
    case JumpState::Glide: OfThisStep(m_curveVo.dropTime) += now; return;
    case JumpState::Reach: m_curveVo.attachTime += now; return;
    default: return;
    }
}

void CurveJump::Move_UpdateCurveJump(float deltaTime) {
    const SameLife alive(m_Entity);
    if (m_CurveState <= JumpState::Fall) FollowCurve(deltaTime);
    if (!alive) return;
    m_Mover.jump().ModifyPos();
    AdvanceStep();
    if (alive) CurveTimeCheck(Time::unscaledTime());
}

void CurveJump::FollowCurve(float deltaTime) {
    m_CurrerntCurveMoveTime += deltaTime;
    const Vector3 next = PointAt(elapsed());
    // The heading must be taken before Place, while the entity is still at its old position. It is
    // zero when there is no level movement, and then the old rotation stays.
    const Vector3 heading = Level((next - position()).normalized());
    Place(next);
    if (heading != Vector3()) body().set_localRotation(Quaternion::LookRotation(heading));
    m_Mover.reporter().RollSendToServer();
}

void CurveJump::AdvanceStep() {
    // Step 1 can end only if it has a step time and step 2 has both durations. This also keeps the
    // lookup below within its list.
    const bool hasNextStep =
        size_t(animStep()) <= m_curveVo.animStepTime.size() && HasDurations(m_curveVo, animStep() + 1);
    if (!hasNextStep || elapsed() <= OfThisStep(m_curveVo.animStepTime)) return;
    const SameLife alive(m_Entity);
    const int step = ++m_curveVo.animStep;
    RaiseGuarded(onCurveAnimaStepChange, m_Entity.entityId(), step);
    if (alive) Curve_StateChange(JumpState::StartJump);
}

// At most one phase changes per call. The start, glide and attach deadlines use unscaled time,
// while the end of the fall follows the curve's own elapsed time.
void CurveJump::CurveTimeCheck(float now) {
    if (m_CurveState == JumpState::StartJump && now > OfThisStep(m_curveVo.shiftGlideTime))
        Curve_StateChange(JumpState::Glide);
    else if (m_CurveState == JumpState::Glide && now > OfThisStep(m_curveVo.dropTime))
        Curve_StateChange(JumpState::Fall);
    else if (m_CurveState == JumpState::Fall && elapsed() > m_curveVo.totalTime)
        Curve_StateChange(JumpState::Reach);
    else if (m_CurveState == JumpState::Reach && now > m_curveVo.attachTime)
        Curve_StateChange(JumpState::None);
}

} // namespace BigWorld
