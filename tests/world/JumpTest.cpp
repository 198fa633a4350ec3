// Free jumps, curve jumps and scripted motions.

#include "motion/SportLibrary.h"
#include "tests/world/MovementFixture.h"

using namespace Engine;

namespace {

// Scripts read the globals `phases` (entity, phase, landing kind) and `jumps` (entity, 1 at a
// start or 0 at the end). Taking a record also empties it, so a later take shows just what came
// since. The landing kind is -1 except in phase 4 of a free jump, where 0 is ground and 1 is
// water.
class Jumping : public Testing::MovementFixture {
public:
    Jumping() {
        // A new library for each test keeps out the curves of earlier ones; the recording test
        // relies on this when it reads entry 0.
        SportLibrary::sl = New<SportLibrary>();
        RunLua(R"(phases, jumps = record(Entity, "onJumpStateChange"), record(Entity, "onJumpEvent"))");
    }
};

TEST_F(Jumping, GoesThroughItsPhasesAndLandsOnGroundOrWater) {
    AddSea();
    // At speed 4, 25 frames of 0.02 s give z = 2, and the path ordered in the air does not bend
    // the course. The second jump starts at x = 29 and leaves the ground at 30, so it comes down
    // on the sea at 9.8.
    PlayLua(R"(
        me:Move_Jump(leap()); me:Move_PathPoint(9, 10, 9); frames(25)
        at(me, 0, 11.2, 2); land(me)
        at(me, 0, 10, 3.5, 0.1); same(jumps.take(), "1,1 1,0")
        same(phases.take(), "1,1,-1 1,2,-1 1,3,-1 1,4,0 1,0,-1")
        me:SetPosition(29, 10, 0); me:Move_Jump(leap {dir = Vector3(1, 0, 0)}); land(me)
        assert(phases.take():find("1,4,1")); near(me.transform.position.y, 9.8)
    )");
}

TEST_F(Jumping, BouncesOffAWallAndFlashesBackFromTheVoid) {
    AddBox("Floor", {0, 15, 3}, {10, 10, 1});
    // The wall's near face is at z = 2.5, so the jump ends at 0.55 instead of 3.5. The second jump
    // passes the edge at z = 30 with nothing below; phase 5 then replaces phase 4 and puts the
    // entity back just inside the edge.
    PlayLua(R"(
        me:Move_Jump(leap {dropTime = 9}); land(me)
        at(me, 0, 10, 0.55, 0.1); same(phases.take(), "1,1,-1 1,2,-1 1,3,-1 1,4,0 1,0,-1")
        me:SetPosition(0, 10, 29); me:Move_Jump(leap()); land(me)
        at(me, 0, 10, 29.95, 0.1); same(phases.take(), "1,1,-1 1,2,-1 1,3,-1 1,5,-1 1,0,-1")
    )");
}

TEST_F(Jumping, EndsWithTheReleaseOfItsEntity) {
    PlayLua(R"(
        local other = spawn(5, 0, 10, 0)
        other:Move_Jump(leap()); frames(5)
        assert(other.jumping)
        -- Nothing steps the jump of a released entity, which would stay in the air for good.
        Manager.DeleteEntity(other.entityId)
        assert(not other.jumping); same(other.CurrentJumpState, Entity.JumpState.None)
    )");
}

TEST_F(Jumping, IsSteeredOnlyOnceItMayBe) {
    // `canRotateTime` is a point in time, not a duration. The first order comes before it and is
    // dropped, not kept for later: after 20 frames (0.4 s) the yaw is still 0. The comparison uses
    // only x, the first result of `GetPosition`, which steering alone can change in a jump along
    // z.
    PlayLua(R"(
        me:Move_Jump(leap {canRotateTime = Engine.Time.unscaledTime + 0.3})
        me:Move_HV(1, 0); frames(20); near(yaw(me), 0)
        me:Move_HV(1, 0); land(me)
        assert(yaw(me) > 45 and me:GetPosition() > 0.5)
    )");
}

TEST_F(Jumping, AMirroredJumpKeepsItsCourseAndPhaseAndIsDrawnToTheReport) {
    // With `false` the jump does not advance its own phases: after 0.6 s it is at x = 2.4 but
    // still in StartJump, and phases 2 and 3 never show. It runs along x, so a final z above 0.5
    // can come only from the reported position.
    PlayLua(R"(
        local other = spawn(5, 0, 10, 0)
        other:Move_Jump(leap {dir = Vector3(1, 0, 0)}, false); other:Jump_StateChange(Entity.JumpState.StartJump)
        frames(30)
        near(other:GetPosition(), 2.4); same(other.CurrentJumpState, Entity.JumpState.StartJump)
        other:Jump_ModifyPosError(3, 11, 2); land(other)
        assert(other.transform.position.z > 0.5); same(phases.take(), "2,1,-1 2,4,0 2,0,-1")
    )");
}

TEST_F(Jumping, AnAutomaticJumpNeedsAGateAndIsRecorded) {
    // Each Init call subscribes again, hence two contacts from one Invoke. Once the gate is
    // touched, the jump heads for the gate's target along z, despite its `dir` along x.
    PlayLua(R"(
        local auto = leap {isAuto = true, dir = Vector3(1, 0, 0), autoTime = 1e6}
        assert(select(2, pcall(me.Move_Jump, me, auto)):find("no jump gate")); assert(not me.jumping)
        local contacts = record(Entity, "onContactJumpTrigger")
        me:InitJumpOnTriggerEnterEvent(); me:InitJumpOnTriggerEnterEvent()
        me.entityBehaviour.onControllerColliderTriggerEnter:Invoke(gate)
        same(contacts.take(), "1,7,true 1,7,true")
        me:Move_Jump(auto); land(me)
        at(me, 0, 10, 3.5, 0.1)
    )");
    // Recorded time runs from 0 to 1. The last key is the gate's target, z = 20, although the jump
    // landed at 3.5; halfway, the curve still holds the real course, about 1.75.
    const Curve& recorded = (*SportLibrary::sl->list)[0]->sportCurve->curve3DPosZ;
    EXPECT_EQ(recorded.endTime(), 1);
    EXPECT_EQ(recorded.Evaluate(1), 20);
    EXPECT_NEAR(recorded.Evaluate(0.5f), 1.75f, 0.1f);
}

TEST_F(Jumping, ACurveJumpFollowsTheGateStepByStep) {
    // After 50 frames, 1 s of 2, the arch is at its top: 10 + 16 * 0.5 * 0.5 = 14. A joined jump
    // starts in the phase that its elapsed time has reached, and the one frame played adds 0.02 /
    // 2 * 20 = 0.2 to z. Gate 8 does not exist, and step 2 has no entry in the one-element lists;
    // both raise an error.
    PlayLua(R"(
        local steps = record(Entity, "onCurveAnimaStepChange")
        me:InitJumpOnTriggerEnterEvent(); me.entityBehaviour.onControllerColliderTriggerEnter:Invoke(gate)
        me:Move_CurveJump {totalTime = 2, animStep = 1, attachTime = 0.1, shiftGlideTime = {0.2, 0.2},
                           dropTime = {0.2, 0.2}, animStepTime = {1, 1.5}}
        me:Move_HV(1, 0); frames(50)
        at(me, 0, 14, 10); land(me)
        at(me, 0, 10, 20); same(steps.take(), "1,2"); same(jumps.take(), "1,1 1,1 1,0")
        same(phases.take(), "1,1,-1 1,2,-1 1,3,-1 1,1,-1 1,2,-1 1,3,-1 1,4,-1 1,0,-1")

        local joined = {isSync = true, configId = 7, totalTime = 2, animStep = 1, shiftGlideTime = {0.5}, dropTime = {0.4}}
        for phase, elapsed in ipairs {0.2, 0.7, 1} do
            joined.currentTime = elapsed
            me:Move_CurveJump(joined); frames(1)
            same(phases.take(), "1," .. phase .. ",-1"); near(me.transform.position.z, 10 * elapsed + 0.2)
        end
        joined.configId = 8; assert(not pcall(me.Move_CurveJump, me, joined))
        joined.configId, joined.animStep = 7, 2; assert(not pcall(me.Move_CurveJump, me, joined))
    )");
}

TEST_F(Jumping, ScriptedMotionsKeepToTheGroundAndStopWhereTheyAre) {
    const auto straight = SportLibrary::sl->AddCurve(false);
    // Progress equals the share of time passed, so a motion from x = 5 to 15 in 1 s is at 10 after
    // 25 frames.
    straight->sportCurve->curveFoward = Curve::Linear(0, 0, 1, 1);
    SetGlobal("straight", straight->curveId);
    // The tween aims at (40, 50, 0) but stays at height 10 and stops at the ground's edge, near x
    // = 30. Steering during a curve motion leaves z at 5.
    PlayLua(R"(
        me:Motion_TweenPosition(40, 50, 0, 2, true, 1); frames(110)
        at(me, 29.8, 10, 0, 0.25); same(me.tweener, nil)

        me:SetPosition(5, 10, 0)
        me:Motion_Curve_FollowTarget(spawn(5, 5, 10, 5).transform, 0.2, straight); frames(15)
        at(me, 5, 10, 5)
        me:Motion_CurvePosition(15, 10, 5, 1, straight); me:Move_HV(0, 1); frames(25)
        assert(me.isMotioning)
        me:StopAllMotion(); me:Move_Stop(); frames(5)
        at(me, 10, 10, 5, 0.25); assert(not me.isMotioning)
        -- Played without curves, the motion would carry the entity to the origin.
        me:Motion_CurvePosition(15, 10, 5, 1, 999); assert(not me.isMotioning); frames(5)
        at(me, 10, 10, 5, 0.25)
    )");
    // An unknown curve is logged, not raised, so the script runs on past the call.
    EXPECT_TRUE(TakeError("curveId=999"));
}

} // namespace
