/*
 * Runs two test rigs from Lua: one moves an object through timed segments of accelerated motion,
 * the other calls random actions in bursts. The scripts start a rig, yield until its own flag says
 * that it has finished, and then compare distances or counts with values worked out by hand. The
 * frame time is fixed, so the results don't depend on the speed of the machine.
 */
#include "engine/immediate/GUI.h"
#include "engine/scene/Time.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

using namespace Engine;

namespace {

class TestRigs : public Testing::LuaFixture {
public:
    TestRigs() { Time::set_steppedDelta(1.0 / 30); }
};

TEST_F(TestRigs, ShiftingMovesForwardInAcceleratedSegments) {
    // A segment is three whole numbers in thousandths: starting speed, gain in speed per second,
    // and duration in seconds. Run returns the distance from borthPos, the position at the start,
    // and then resets the object, so each run begins at the same place. The tolerances allow for
    // motion that is added up in steps.
    PlayLua(R"(
        local Engine = Host.Engine
        local mover = Engine.SceneObject("Mover")
        mover.transform.position = Engine.Vector3(5, 0, 0)
        mover.transform.eulerAngles = Engine.Vector3(0, 90, 0)
        local rig = mover:AddComponent(Host.ShiftingTest)
        coroutine.yield()
        local function Run(segments)
            rig.sparams = segments
            rig:StartRun()
            while rig.EnableB do coroutine.yield() end
            local moved = (mover.transform.position - rig.borthPos).magnitude
            rig:ResetRun()
            assert(mover.transform.position == rig.borthPos)
            return moved
        end
        -- 1 unit a second, gaining 0.5 a second, for 2 s: 2 + 1.
        local moved = Run({"1000,500,2000"})
        assert(math.abs(moved - 3) < 0.06, moved)
        assert(rig.borthPos == Engine.Vector3(5, 0, 0))
        -- From rest at 1 for 1 s, then 2 a second for half a second: 0.5 + 1.
        for _, segments in ipairs({{"0,1000,1000", "2000,0,500"}, {"2000,0,500"}}) do
            moved = Run(segments)
            assert(math.abs(moved - (#segments == 2 and 1.5 or 1)) < 0.1, moved)
        end
        -- The motion is along the object's forward direction.
        rig.sparams = {"1000,0,1000"}
        rig:StartRun()
        while rig.EnableB do coroutine.yield() end
        local position = mover.transform.position
        assert(math.abs(position.x - 6) < 0.05 and math.abs(position.z) < 1e-4, tostring(position))
        assert(rig.startTotalTime > 0.99)
        -- No segment: the run ends at the next physics step.
        rig.sparams = {}
        rig:StartRun()
        assert(rig.EnableB)
        while rig.EnableB do coroutine.yield() end
        assert(mover.transform.position == position)
    )");
    // The object made by the script above is still there and can be found by name. Two numbers
    // where three are needed must give an error that quotes the text.
    EXPECT_THAT(LuaError("local rig = Host.Engine.SceneObject.Find('Mover'):GetComponent(Host.ShiftingTest)\n"
                         "rig.sparams = {'1,2'}; rig:StartRun()"),
                testing::HasSubstr("\"1,2\" is not three whole numbers"));
}

TEST_F(TestRigs, ShiftingDrawsItsPanel) {
    RunLua("Host.Engine.SceneObject('Mover'):AddComponent(Host.ShiftingTest)");
    Step();
    std::vector<std::string> texts;
    for (const GUIControl& control : GUI::lastControls()) texts.push_back(control.kind + " " + control.text);
    // The order counts too: the controls must appear exactly as listed, with a running time of
    // zero before any run.
    EXPECT_THAT(texts, testing::ElementsAre("Button 匀变速运动", "TextField 运行时长：0.0", "Button 复位"));
}

TEST_F(TestRigs, RandomGoodsCallsFiveActionsABurstForTwentyBursts) {
    // Twenty bursts of five calls make 100, and the single action in the list is the one picked
    // each time. The bounds for the children fit twenty bursts of 1000 to 1999 objects: 20 * 1000
    // = 20000 and 20 * 1999 = 39980. Thirty more frames show that nothing follows the last burst,
    // and destroying the rig must also remove the parent of what it made.
    PlayLua(R"(
        local Engine = Host.Engine
        local owner = Engine.SceneObject("Load")
        local goods = owner:AddComponent(Host.CreateRandomGoods)
        for _ = 1, 10 do coroutine.yield() end
        assert(owner.transform.childCount == 0, "nothing happens without an action")

        local calls, frames = 0, 0
        goods.functionList:Add(function() calls = calls + 1 end)
        while goods.isStart do coroutine.yield(); frames = frames + 1 end
        assert(calls == 100, calls)
        local parent = owner.transform:Find("MyGoods")
        local count = parent.childCount
        assert(count >= 20000 and count <= 39980 and goods.objs.Count == count, count)
        assert(goods.holeTime == 0 and goods.methodIndex == 0)
        for _ = 1, 30 do coroutine.yield() end
        assert(calls == 100)
        goods:Destroy()
        coroutine.yield()
        assert(not Host.IsAlive(parent) and owner.transform.childCount == 0)
    )");
}

} // namespace
