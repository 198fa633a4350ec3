/*
 * Runs the camera sweep from Lua scripts that look at the viewpoints once a frame. The sweep shows
 * the children of its object one after another, turning each through a full circle before it goes
 * on to the next. A fixed frame time turns the length of a turn into a number of frames that the
 * scripts can count.
 */
#include "engine/scene/Time.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

class CameraSweep : public Testing::LuaFixture {
public:
    CameraSweep() { Time::set_steppedDelta(1.0 / 30); }
};

TEST_F(CameraSweep, ShowsEachViewpointForAFullTurnAndEndsWithAllInactive) {
    // Three turns of 540 frames take 1620, so 1700 frames leave time for the last viewpoint to be
    // switched off as well.
    PlayLua(R"(
        local Engine = Host.Engine
        local rig = Engine.SceneObject("Viewpoints")
        local views = {}
        for i = 1, 3 do
            views[i] = Engine.SceneObject("View" .. i)
            views[i]:AddComponent(Engine.Camera)
            views[i].transform.parent = rig.transform
        end
        rig:AddComponent(Host.SceneCameraProfiler)
        for i = 1, 3 do
            assert(views[i].tag == "MainCamera")
        end

        local framesActive, turned = {0, 0, 0}, 0
        for frame = 1, 1700 do
            local active = 0
            for i = 1, 3 do
                if views[i].activeSelf then active = active + 1; framesActive[i] = framesActive[i] + 1 end
            end
            assert(active <= 1, "two viewpoints at once")
            coroutine.yield()
        end
        for i = 1, 3 do
            -- 360 degrees at 20 a second, 30 frames a second.
            assert(math.abs(framesActive[i] - 540) <= 2, "view " .. i .. ": " .. framesActive[i])
            assert(not views[i].activeSelf)
        end
    )");
}

// At speed zero the first turn is never completed, so the second viewpoint's turn doesn't come. A
// hundred frames are enough to notice either a change of viewpoint or a rotation.
TEST_F(CameraSweep, AtSpeedZeroTheFirstViewpointStaysAndNeverTurns) {
    PlayLua(R"(
        local Engine = Host.Engine
        local rig = Engine.SceneObject("Viewpoints")
        local first, second = Engine.SceneObject("First"), Engine.SceneObject("Second")
        first.transform.parent = rig.transform
        second.transform.parent = rig.transform
        local sweep = rig:AddComponent(Host.SceneCameraProfiler)
        sweep.rotationSpeed = 0
        for _ = 1, 100 do coroutine.yield() end
        assert(first.activeSelf and not second.activeSelf)
        assert(first.transform.eulerAngles == Engine.Vector3(0, 0, 0))

        -- Nothing to sweep: the routine ends at once.
        Engine.SceneObject("Empty"):AddComponent(Host.SceneCameraProfiler)
    )");
}

} // namespace
