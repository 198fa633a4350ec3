#pragma once

#include "world/movement/FlightRecorder.h"
#include "world/movement/MoverPart.h"

class GMEntityBehaviour;

namespace BigWorld {

class JumpGate;

/// Flies a free jump through its timed phases, until it lands on ground or water. The local player reports it to the
/// server; for other entities the scripts mirror those reports. It also keeps the jump gate that was touched last.
class EntityJump : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// The types of `onJumpEvent`.
    HOST_ONLY static constexpr int kEnded = 0;
    HOST_ONLY static constexpr int kStarted = 1;
    HOST_ONLY static constexpr int kAutoTimePassed = 2;

    static Engine::Event<void(int entityId, int type)> onJumpEvent;
    /// `extraData` is -1, except for the Reach of a free jump: 0 on ground and 1 on water.
    static Engine::Event<void(int entityId, int state, int extraData)> onJumpStateChange;
    /// The steered entity is about to step off a ledge.
    static Engine::Event<void(int entityId, Engine::Vector3 dir)> onHighJump;
    static Engine::Event<void(int entityId, int configCode, bool isUseCurve)> onContactJumpTrigger;

    PROPERTY GMEntity::JumpState CurrentJumpState() const { return m_Phase; }
    /// During a curve jump too.
    bool jumping() const { return m_Jump_Jumping; }

    /// Without `isChangeState` it mirrors another client's jump, whose phases up to Fall come from Jump_StateChange.
    /// An automatic jump fails unless a gate was touched.
    void Move_Jump(GMEntity::JumpVo jumpVo, bool isChangeState = true);
    void Jump_StateChange(GMEntity::JumpState state);
    /// Bends the flight a little towards a joystick direction.
    void UpdateDirection(float h, float v);
    /// A mirrored jump's reported direction and position, in client axes.
    void Jump_SynChangeRotateDir(float x, float y, float z);
    void Jump_ModifyPosError(float x, float y, float z);

    /// Makes the local player or an auto-task robot report the gates that it touches, once more for each call.
    void InitJumpOnTriggerEnterEvent();
    /// Made on first use, and destroyed on release.
    PROPERTY Ref<GMEntityBehaviour> entityBehaviour();

    HOST_ONLY const GMEntity::JumpVo& record() const { return m_vo; }
    /// Fails when there is none.
    HOST_ONLY JumpGate& gate() const;
    HOST_ONLY void UseGate(const Ref<JumpGate>& gate) { m_currentJumpPoint = gate; }

    HOST_ONLY void Move_UpdateJump(float deltaTime);
    /// Draws another client's entity towards its reported position.
    HOST_ONLY void ModifyPos();
    HOST_ONLY void Jump_OnStart();
    HOST_ONLY void Jump_OnEnd();
    HOST_ONLY void Reset();

private:
    void AimThroughGate();
    void Fly(float deltaTime);
    Engine::Vector3 CountMovePos(const Engine::Vector3& from, float deltaTime);
    bool CheckCrashWall(const Engine::Vector3& next, const Engine::Vector3& from);
    bool CheckTerrainFloor(const Engine::Vector3& from, const Engine::Vector3& next);
    void RememberGroundUnder(const Engine::Vector3& point);
    void Turn(float deltaTime);
    void TimeCheck(float now);
    void BeginPhase(GMEntity::JumpState state);
    void ExitJump();
    void Jump_ContactJumpTrigger(const Ref<Engine::Collider>& collider);

    GMEntity::JumpVo m_vo;
    GMEntity::JumpState m_Phase = GMEntity::JumpState::None;
    bool m_Jump_Jumping = false;
    bool m_IsSyncJump = false;
    bool m_IsOverWater = false;
    /// Where a bottomless fall flashes back to.
    Engine::Vector3 m_PreFloorPos;
    std::optional<Engine::Vector3> m_ModifyPos;
    Engine::Vector3 m_RotateTargetDir;
    bool m_StartRotate = false;
    bool m_IsRecordCurve = false;
    FlightRecorder m_Recorder;
    Ref<JumpGate> m_currentJumpPoint;
    Ref<GMEntityBehaviour> m_Behaviour;
};

} // namespace BigWorld
