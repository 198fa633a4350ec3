#pragma once

#include "world/movement/MoverPart.h"

namespace BigWorld {

/// Carries an entity along the curve of a jump gate. Each animation step goes through StartJump, Glide and Fall by
/// time; Reach follows when the curve ends. The phases are raised through the events of free jumps.
class CurveJump : public MoverPart {
public:
    using MoverPart::MoverPart;

    static Engine::Event<void(int entityId, int step)> onCurveAnimaStepChange;

    /// Fails without a gate, or without durations for the first step. The last step that has them lasts to the end.
    void Move_CurveJump(GMEntity::CurveJumpVo curveJumpVo);
    void Curve_StateChange(GMEntity::JumpState state);

    HOST_ONLY float elapsed() const { return m_CurrerntCurveMoveTime; }
    HOST_ONLY int animStep() const { return m_curveVo.animStep; }
    HOST_ONLY Engine::Vector3 PointAt(float seconds) const;

    HOST_ONLY void Move_UpdateCurveJump(float deltaTime);
    HOST_ONLY void Reset() { m_CurveState = GMEntity::JumpState::None; }

private:
    GMEntity::JumpState PhaseAtJoining();
    float& OfThisStep(std::vector<float>& times) const;
    void FollowCurve(float deltaTime);
    void AdvanceStep();
    void CurveTimeCheck(float now);

    GMEntity::CurveJumpVo m_curveVo;
    GMEntity::JumpState m_CurveState = GMEntity::JumpState::None;
    float m_CurrerntCurveMoveTime = 0;
};

} // namespace BigWorld
