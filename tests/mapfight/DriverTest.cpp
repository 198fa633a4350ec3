// The fight driver, its clock and its call queues, as the fight scripts use them.

#include "tests/mapfight/MapFightFixture.h"

namespace {

using Driver = Testing::MapFightFixture;

TEST_F(Driver, BuildsTheRootAndItsParents) {
    PlayLua(R"(
        local pro = Pro.instance
        same(Pro.instance, pro)
        assert(not pro.effectParent and not pro.entityParent)
        same(pro.buffParent.name, "buffes")
        pro:AwakeEntity(); pro:AwakeFight()
        local root = Engine.SceneObject.Find("MapFtingPro").transform
        for _, parent in ipairs {pro.entityParent, pro.entityDead, pro.effectParent, pro.effectDead, pro.buffDead,
                                 pro.buffParent, pro.entityFllowPart} do
            same(parent.parent, root)
        end
        same(pro.entityDead.name .. pro.effectDead.name .. pro.buffParent.name .. pro.buffDead.name,
             "DeadEtyDeadEfctBuffesDeadBff")
        same(pro.entityFllowPart.name, "EntityFllows")
        same(pro.fightProgram.sceneObject.name, "FightProgram")
        local entity, default = Engine.Layers.Find("Entity"), Engine.Layers.Find("Default")
        assert(Engine.Physics.GetIgnoreLayerCollision(entity, entity))
        assert(Engine.Physics.GetIgnoreLayerCollision(entity, default))
        same(Host.GopManager.Instance:Get("RoleEffectGmObj").lifeTimeLength, 300))");
}

TEST_F(Driver, RunsTheFightClockFastOnlyAsFastAsTheWallClock) {
    PlayLua(R"(
        local seen, fixed, late = {}, 0, 0
        function Fight_Update(dt, unscaled) seen[#seen + 1] = {dt, unscaled, Util.FtTime.deltaTime} end
        function Fight_FixedUpdate(step) fixed = fixed + 1; same(step, Engine.Time.fixedDeltaTime) end
        function Fight_LateUpdate() late = late + 1 end
        local program = awake().fightProgram
        frames(1)
        Engine.Time.timeScale = 2
        fixed, seen = 0, {}
        frames(3)
        near(seen[3][1], 0.04); near(seen[3][2], 0.02); near(seen[3][3], 0.02)
        same(fixed, 6)
        near(Util.FtTime.time, Engine.Time.unscaledTime)
        Engine.Time.timeScale = 0.5
        frames(2)
        near(Util.FtTime.deltaTime, 0.01)
        near(Util.FtTime.time, Engine.Time.time)
        same(Util.FtTime.frameCount, Engine.Time.frameCount)

        program.LockTick, late, fixed = true, 0, 0
        local clock, frame, ran = Util.FtTime.time, Util.FtTime.frameCount, 0
        Util.FightFrameUtil.instance:AddEvent(function() ran = ran + 1 end, true)
        Util.FightDelayCall.DelayCall(function() ran = ran + 1 end, 0.01, 0)
        frames(10)
        same(Util.FtTime.time, clock); same(Util.FtTime.frameCount, frame)
        same(ran, 0); same(late, 0)
        assert(fixed > 0)
        program.LockTick = false
        frames(1)
        same(ran, 2); same(late, 1))");
}

TEST_F(Driver, ClearsTheSharedTriggerFlagEveryPeriodAndTwiceAsSeldomWhenSlow) {
    PlayLua(R"(
        local cleared = {}
        function Fight_LateUpdate()
            if not Scene.ETBoundAgent.istriggered then cleared[#cleared + 1] = Engine.Time.frameCount % 12 end
            Scene.ETBoundAgent.istriggered = true
        end
        local program = awake().fightProgram
        program.bundframeCount = 3
        local watchdog = Host.FDeltaFPS.Instance
        watchdog.LowFrame = -1
        repeat frames(1) until Engine.Time.frameCount % 12 == 0
        cleared = {}
        frames(12)
        same(table.concat(cleared, " "), "3 6 9 0")
        assert(program.frame > watchdog.LowFrame)
        watchdog.LowFrame = 100000
        cleared = {}
        frames(12)
        same(table.concat(cleared, " "), "6 0")
        program.bundframeCount = 0
        cleared = {}
        frames(4)
        same(table.concat(cleared, " "), "2 4"))");
}

TEST_F(Driver, HandsOutIdsAndRunsNextFrameCallsTwoFramesLater) {
    PlayLua(R"(
        awake()
        local early, late = Util.FightFrameUtil.instance, Util.FightLateFrame.instance
        local function nothing() end
        same(early:AddEvent(nothing, false), 2); same(early:AddEvent(nothing, true), 3)
        same(late:AddEvent(nothing, false), 2)
        same(early:AddEvent(nil, true), 0)
        early:Remove(0)
        same(#early.maplist, 2)
        early:Remove2(nothing)
        same(#early.maplist, 0)

        repeat frames(1) until Engine.Time.frameCount % 10 == 0
        local made, ran = Engine.Time.frameCount, {}
        early:NextFrameCall(function() ran[#ran + 1] = Engine.Time.frameCount - made end)
        frames(5)
        same(table.concat(ran, " "), "2"))");
}

TEST_F(Driver, DropsAGuardedEntryOnItsFirstFailureAndKeepsAnUnguardedOne) {
    PlayLua(R"(
        awake()
        local queue, runs = Util.FightFrameUtil.instance, {guarded = 0, unguarded = 0, after = 0}
        queue:AddEvent(function() runs.guarded = runs.guarded + 1; error("guarded broke") end, true)
        queue:AddEvent(function() runs.after = runs.after + 1 end, false)
        frames(3)
        same(runs.guarded, 1); same(runs.after, 3)
        same(#queue.maplist, 1))");
    EXPECT_TRUE(Logged("[FightCallUtil]  Update -> invoke error"));
    EXPECT_TRUE(Logged("guarded broke"));
    PlayLua(R"(
        local queue, runs = Util.FightFrameUtil.instance, {unguarded = 0, behind = 0}
        queue:AddEvent(function() runs.unguarded = runs.unguarded + 1; error("unguarded broke") end, false)
        queue:AddEvent(function() runs.behind = runs.behind + 1 end, false)
        frames(3)
        same(runs.unguarded, 3); same(runs.behind, 0))");
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(Driver, ANextFrameCallThatRemovesAnEarlierEntryLeavesTheOthersRunning) {
    PlayLua(R"(
        awake()
        local queue, runs = Util.FightFrameUtil.instance, {}
        local function count(name) return function() runs[name] = (runs[name] or 0) + 1 end end
        local earlier = queue:AddEvent(count("earlier"), false)
        queue:NextFrameCall(function() count("once")(); queue:Remove(earlier) end)
        queue:AddEvent(count("later"), false)
        frames(8)
        same(runs.once, 1)
        assert(runs.later >= 6, runs.later)
        same(#queue.maplist, 1))");
}

TEST_F(Driver, RepeatsTimedCallsOnTheFightClockAndDropsTheFailingOnes) {
    PlayLua(R"(
        awake()
        local times = {}
        Util.FightDelayCall.DelayCall(function() times[#times + 1] = Util.FtTime.time end, 0, 3)
        local forever = Util.FightDelayCall.DelayCall(function() end, 0.05, 0)
        local gone = Util.FightDelayCall.DelayCall(function() error("timed broke") end, 0.02, 0)
        local cancelled = Util.FightDelayCall.DelayCall(function() error("never") end, 0.2, 1)
        Util.FightDelayCall.Delete(cancelled)
        frames(30)
        same(#times, 3)
        near(times[2] - times[1], 0.1, 1e-3); near(times[3] - times[2], 0.1, 1e-3)
        same(Util.FightDelayCall.count, 1)
        Util.FightDelayCall.Delete(forever)
        same(Util.FightDelayCall.count, 0))");
    EXPECT_TRUE(Logged("timed broke"));
    EXPECT_FALSE(Logged("never"));
}

} // namespace
