/*
 * Checks two widgets that move the children of a group one after another: a repeating wave of
 * hops, and a flight from one point to another. The scripts sample the children's positions frame
 * by frame and derive landing and restart times from them. Those times follow from a delay of 0.22
 * s between neighbours and a hop of 0.48 s. The flight tests count landings through the action
 * that is passed to a play.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class GroupTweens : public InterfaceFixture {
public:
    GroupTweens() { RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)"); }
};

// The second play starts at 0.3 s, so the fourth child lands at 0.3 + 3 * 0.22 + 0.48 = 1.44 s. A
// leftover of the first wave would land it near 1.14 s instead. The next wave follows after a
// pause of 4 * 0.22 = 0.88 s, at 2.32 s.
TEST_F(GroupTweens, ASecondPlayKeepsItsOwnWaveWhole) {
    Show(
        R"({"components": {"XAutoTween": {}}, "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"}]})");
    PlayLua(R"(
        local wave = root:GetComponent(XGUI.XAutoTween)
        local first, fourth = root:GetChild(0), root:GetChild(3)
        local start = Engine.Time.time
        wave:PlayAutoAnim()
        seconds(0.3)
        wave:PlayAutoAnim()
        assert(first.localPosition.y == 0, "a child in the middle of a hop is back at rest")
        local highest, landed, again = 0, nil, nil
        while not again do
            coroutine.yield()
            local t = Engine.Time.time - start
            highest = math.max(highest, fourth.localPosition.y)
            if highest > 0.6 and not landed and fourth.localPosition.y == 0 then landed = t end
            if landed and first.localPosition.y > 0 then again = t end
        end
        assert(near(highest, 0.65) and math.abs(landed - 1.44) < 0.03, landed)
        assert(math.abs(again - 2.32) < 0.05, again)
        wave:StopPlay()
        assert(first.localPosition.y == 0)
        seconds(3)
        assert(first.localPosition.y == 0, "no wave runs after a stop"))");
}

// At half speed the hops take twice as long in real time, 2 * 0.70 = 1.40 s for two children. The
// pause of 2 * 0.22 = 0.44 s must not stretch with them; in game time it would last 0.88 s.
TEST_F(GroupTweens, ThePauseBetweenWavesIsRealTime) {
    Show(R"({"components": {"XAutoTween": {}}, "children": [{"name": "1"}, {"name": "2"}]})");
    // The variable landed has three stages: nil until the second child has risen, false while it
    // is in the air, and the time once it is down. Without the middle stage its rest before the
    // hop would count as a landing.
    PlayLua(R"(
        local wave, first, second = root:GetComponent(XGUI.XAutoTween), root:GetChild(0), root:GetChild(1)
        Engine.Time.timeScale = 0.5
        local start = Engine.Time.unscaledTime
        wave:PlayAutoAnim()
        local landed
        repeat
            coroutine.yield()
            if not landed and second.localPosition.y > 0.6 then landed = false end
            if landed == false and second.localPosition.y == 0 then landed = Engine.Time.unscaledTime - start end
        until landed and first.localPosition.y > 0
        local again = Engine.Time.unscaledTime - start
        Engine.Time.timeScale = 1
        assert(math.abs(landed - 2 * (0.22 + 0.48)) < 0.05, landed)
        assert(math.abs(again - landed - 0.44) < 0.05, again - landed))");
}

// A child starts at the origin plus its own offset, so the third begins at x -100, y 30. The total
// of 7 is 3 landings from the first play and 4 from the last; the play between them passes no
// action and must not run the earlier one again.
TEST_F(GroupTweens, EachLandingRunsTheAction) {
    Show(R"({"children": [{"name": "Start", "position": [-100, 0, 0]}, {"name": "End", "position": [100, 0, 0]},
        {"name": "Group", "components": {"XFlyTween": {"point": "../End", "origin": "../Start",
            "offsetList": [[0, 10, 0], [0, 20, 0], [0, 30, 0]]}}, "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}]}]})");
    // The children are gathered once, so Late is left out until getTweenTrans collects them anew.
    // It then has no entry in offsetList, which is reported, but it still flies and lands.
    PlayLua(R"(
        local group = root:Find("Group")
        local fly, landings = group:GetComponent(XGUI.XFlyTween), 0
        fly:PlayFlyAnim(function() landings = landings + 1 end)
        local third = group:GetChild(2)
        coroutine.yield()
        assert(third.localPosition.x == -100 and third.localPosition.y == 30 and third.sceneObject.activeSelf)
        seconds(0.2)
        assert(math.abs(third.localEulerAngles.z) > 1, "it wobbles while it waits")
        seconds(0.6)
        assert(landings == 3 and not third.sceneObject.activeSelf)
        assert(third.localPosition.x == 100)

        Engine.SceneObject("Late").transform:SetParent(group)
        fly:PlayFlyAnim()
        seconds(0.8)
        assert(group:Find("Late").sceneObject.activeSelf, "the list was gathered before it came")
        fly:getTweenTrans()
        fly:PlayFlyAnim(function() landings = landings + 1 end)
        seconds(1)
        assert(landings == 7 and not group:Find("Late").sceneObject.activeSelf))");
    EXPECT_TRUE(TakeError("offsetList has 3 entries for 4 children"));
}

} // namespace
