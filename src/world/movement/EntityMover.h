#pragma once

#include "world/movement/CurveJump.h"
#include "world/movement/EntityEnvironment.h"
#include "world/movement/EntityFacing.h"
#include "world/movement/EntityJump.h"
#include "world/movement/EntityMotions.h"
#include "world/movement/EntitySteering.h"
#include "world/movement/MoveReporter.h"
#include "world/movement/PathWalker.h"
#include "world/movement/RemoteFollower.h"
#include "world/movement/TargetFollower.h"

namespace BigWorld {

/// The movement of one entity. Its mode chooses the collaborator that steps the entity in each frame; the start, the
/// frames and the end of every move go through the hooks here, which tell the scripts and the server.
class alignas(64) EntityMover : public MoverPart {
public:
    /// The type is 1 at the start of a move, 2 in each of its frames and 0 at its end. A move that a handler starts
    /// at the end of another is cancelled.
    static Engine::Event<void(int entityId, int type)> onMoveEvent;
    /// For the scripts' own use.
    static float addMoveOffset;

    HOST_ONLY explicit EntityMover(GMEntity& entity);

    /// The client plays the run and stand animations itself, in place of the start and end events.
    bool hostCtrlAnim = false;
    /// 0 raises no move events, 1 those of the start and the end, 2 all.
    int movecallLevel = 0;
    /// Heights come from the steering or the points, not from the ground.
    bool useAxisYMove = false;

    bool moveing() const { return m_Move.moving; }
    bool pauseMove() const { return m_PauseMove; }
    HOST_ONLY GMEntity::MoveMode mode() const { return m_Move.mode; }

    /// Ends the move and suspends all modes but free jumps, following and attachment, until called with true.
    void Move_Pause(bool recover = false);
    void Move_Stop();
    /// The entity takes the pose of `ts` late in each frame. None detaches it and puts it on the ground.
    void Move_SetAttachTarget(const Ref<Engine::Transform>& ts);

    /// Stands the entity on the ground below `y`, or on the nearest within 2 units. -1 is its present height.
    void SetPosition2D(float x, float z, float y = 0);
    /// One frame's step along the world's +z.
    void SetLocalPosition();

    /// The joystick, then the step of the mode unless a scripted motion plays.
    HOST_ONLY void Step(float deltaTime);
    HOST_ONLY void MoveSpecial_Update();
    HOST_ONLY void Move_Release();
    /// Lets go of the scripts' handlers of all movement events.
    HOST_ONLY static void ClearEvents();

    /// Runs the start hook unless a move is under way. False when a script has released the entity meanwhile.
    HOST_ONLY bool BeginMove();
    /// Runs the end hook if a move is under way.
    HOST_ONLY void EndMove();
    HOST_ONLY void Move_OnUpdate();
    HOST_ONLY void Move_OnEnd();

    HOST_ONLY EntityFacing& facing() { return m_Facing; }
    HOST_ONLY EntitySteering& steering() { return m_Steering; }
    HOST_ONLY MoveReporter& reporter() { return m_Reporter; }
    HOST_ONLY EntityJump& jump() { return m_Jump; }
    HOST_ONLY CurveJump& curveJump() { return m_CurveJump; }
    HOST_ONLY EntityMotions& motions() { return m_Motions; }
    HOST_ONLY EntityEnvironment& environment() { return m_Environment; }

private:
    void Move_Update(float deltaTime);
    void StepMode(float deltaTime);
    void Move_OnStart();
    void Move_CallEvent(int type);

    MoveState m_Move;
    bool m_PauseMove = false;
    Ref<Engine::Transform> m_MoveAttachSpecial_Target;

    // Those that every frame reaches come first, side by side, those of which it reads only the first fields last,
    // so that the fields it reads, from the start of the mover, which begins a cache line, span as few lines as they
    // can.
    INLINE_MEMBERS RemoteFollower m_RemoteFollower{m_Entity, *this, m_Move};
    INLINE_MEMBERS EntityFacing m_Facing{m_Entity, *this, m_Move};
    INLINE_MEMBERS EntityMotions m_Motions{m_Entity, *this, m_Move};
    INLINE_MEMBERS EntityEnvironment m_Environment{m_Entity, *this, m_Move};
    INLINE_MEMBERS EntitySteering m_Steering{m_Entity, *this, m_Move};
    INLINE_MEMBERS MoveReporter m_Reporter{m_Entity, *this, m_Move};
    INLINE_MEMBERS PathWalker m_PathWalker{m_Entity, *this, m_Move};
    INLINE_MEMBERS TargetFollower m_TargetFollower{m_Entity, *this, m_Move};
    INLINE_MEMBERS EntityJump m_Jump{m_Entity, *this, m_Move};
    INLINE_MEMBERS CurveJump m_CurveJump{m_Entity, *this, m_Move};
};

} // namespace BigWorld
