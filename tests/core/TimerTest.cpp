#include "core/TimerManager.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "tests/support/LuaFixture.h"

namespace {

using namespace Engine;

class Timers : public Testing::LuaFixture {
protected:
    Timers() {
        RunLua(R"(
            Timers, ticks = Host.TimerManager, {}
            function note() ticks[#ticks + 1] = Host.Engine.Time.frameCount end
        )");
    }
    std::string Ticks() { return Eval<std::string>("table.concat(ticks, ' ')"); }
};

TEST_F(Timers, FrameTimersTickAtTheirIntervalAndEndByCount) {
    EXPECT_EQ(Eval<int>("Timers.AddFrame(note, 3, 2, 0, false)"), 100);
    RunLua("Timers.DelTimer(Timers.AddFrame(error, 1, 0, 0, false)); assert(Timers.ResetStart(100) == -1)");
    Step(10);
    EXPECT_EQ(Ticks(), "1 3");
    EXPECT_EQ(TimerManager::AllTimer()->Count(), 0);
}

TEST_F(Timers, RealTimeTimersIgnoreTheTimeScaleAndDoNotCatchUp) {
    Time::set_steppedDelta(0.25);
    Time::set_timeScale(0);
    RunLua(
        "Timers.AddTimer(note, 2, 0, 0.5, false); Timers.AddTimer(function() slept = (slept or 0) + 1 end, 9, 5, 0, true)");
    Step(18);
    Time::set_steppedDelta(60);
    Step(2);
    EXPECT_EQ(Ticks(), "2 10 18 19 20");
    EXPECT_EQ(Eval<int>("slept"), 1);
}

TEST_F(Timers, ResettingKeepsTheCount) {
    RunLua("id = Timers.AddFrame(note, 2, 3, 1, false); Timers.SetTimerName(id, 'three')");
    Step(4);
    RunLua("assert(Timers.ResetStart(id) == id and Timers.AllTimer[id].name == 'three')");
    Step(10);
    EXPECT_EQ(Ticks(), "1 3 5");
}

TEST_F(Timers, ACountedTimerWhoseCallbackFailsStillEnds) {
    RunLua("Timers.AddFrame(function() error('bad tick') end, 0, 2, 0, false); Timers.AddFrame(note, 0, 2, 0, false)");
    Step(10);
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(Ticks(), "3 4");
}

TEST_F(Timers, TheHostSurvivesSceneLoadsAndItsOwnDestruction) {
    RunLua(R"(
        Timers.AddFrame(function()
            note()
            Timers.AddFrame(note, 1, 1, 0, false)
            Host.Engine.SceneObject.Find("TimerManager"):DestroyImmediate()
        end, 1, 0, 0, false)
        Timers.AddFrame(error, 1, 0, 0, false)
    )");
    Scenes::Open("other", {}, SceneLoadMode::Single);
    Step(3);
    bool hasRun = false;
    TimerManager::AddRoutine([](bool* flag) -> Routine {
        co_await NextFrame();
        *flag = true;
    }(&hasRun));
    Step(2);
    EXPECT_EQ(Ticks(), "1 4");
    EXPECT_TRUE(hasRun);
}

TEST_F(Timers, RunAScriptsFunctionAsARoutineOnceAFrame) {
    RunLua(R"(
        local Routine = Host.Engine.Routine
        done = Timers.AddRoutine(Routine(function()
            for _ = 1, 3 do
                note()
                coroutine.yield()
            end
        end))
        endless = Timers.AddRoutine(Routine(function() while true do coroutine.yield() end end))
        Timers.AddRoutine(Routine(function() coroutine.yield(); error "routine trouble" end))
        assert(not pcall(Routine, 42) and not pcall(Routine, nil))
        assert(Routine().isDone)
    )");
    const int first = Time::frameCount();
    Step(5);
    EXPECT_EQ(Ticks(), fmt::format("{} {} {}", first, first + 1, first + 2));
    EXPECT_TRUE(TakeError("routine trouble"));
    EXPECT_TRUE(Eval<bool>("done.isDone and endless:IsRunning()"));
    RunLua("Timers.DelRoutine(endless)");
    EXPECT_FALSE(Eval<bool>("endless:IsRunning()"));
}

} // namespace
