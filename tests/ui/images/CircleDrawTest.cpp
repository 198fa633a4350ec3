/*
 * Drags a handle round the lower half of a ring and checks the position, the reported values, the
 * glow and the automatic move. `ShowRing` must come first in each test, because it makes the Lua
 * globals `circle` and `calls` and returns the ring's centre, from which the touches are measured.
 * The way round starts at the left with angle 0 and value 0, passes the bottom at 90 degrees and
 * 0.5, and ends at the right with value 1. Reaching the end raises `onEnd` once, and letting go
 * earlier sends the handle back.
 */
#include "engine/scene/Time.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class CircleDraws : public InterfaceFixture {
public:
    /// A ring of radius 100 in the middle of the screen, as the global `circle`, with its calls counted in `calls`.
    Vector2 ShowRing() {
        AddEventSystem();
        // The `distance` of 100 matches half the ring image's width of 200, so the handle travels
        // along the ring's edge. The ring takes no raycasts and so can't take the touch away from
        // the handle.
        const auto root = Show(R"({"rect": {"size": [240, 240]}, "components": {"CircleDraw": {"distance": 100,
            "target": "Handle", "baseRect": ".", "circleImage": "Ring"}}, "children": [
            {"name": "Ring", "rect": {"size": [200, 200]}, "components": {"Image": {"raycastTarget": false}}},
            {"name": "Handle", "rect": {"size": [30, 30]}, "components": {"Image": {}}}]})");
        RunLua(R"(
            circle = root:GetComponent(Host.CircleDraw)
            calls = {up = 0, down = 0, ends = 0, values = {}}
            circle.onDragUp = function() calls.up = calls.up + 1 end
            circle.onDragDown = function() calls.down = calls.down + 1 end
            circle.onEnd = function() calls.ends = calls.ends + 1 end
            circle.onValueChanged = function(v) calls.values[#calls.values + 1] = v end)");
        return CentreOf(root);
    }
};

TEST_F(CircleDraws, ADragFollowsTheLowerHalfUntilTheTarget) {
    const Vector2 centre = ShowRing();
    EXPECT_TRUE(Eval<bool>("circle.target.transform.localPosition == Engine.Vector3(-100, 0, 0)"));
    TouchDown(centre + Vector2(-100, 0));
    // The pointer is 40 above the centre, yet the handle goes to the bottom of the ring at (0,
    // -100), since it is kept on the lower half.
    TouchMove(centre + Vector2(0, 40));
    RunLua(R"(
        assert(calls.down == 1 and circle.canDrag)
        assert(circle.target.transform.localPosition == Engine.Vector3(0, -100, 0))
        assert(#calls.values == 1 and near(calls.values[1], 0.5) and near(circle.currentAngle, 90)))");
    TouchMove(centre + Vector2(0.5f, 40));
    // The pointer is 160 out, beyond the radius, so the handle stops at (100, 0) with the value 1.
    // The half-pixel move before it added no entry, which leaves 0.5 and 1 in the list.
    TouchMove(centre + Vector2(160, 0));
    RunLua(R"(
        assert(#calls.values == 2 and calls.values[2] == 1, "a change of 0.01 or less is not reported")
        assert(calls.ends == 1 and circle.isEnd and circle.target.transform.localPosition == Engine.Vector3(100, 0, 0)))");
    TouchUp();
    Step(2);
    RunLua(R"(
        assert(calls.up == 2 and calls.ends == 1, calls.up)
        assert(circle.target.transform.localPosition.x == 100, "an ended control stays")
        circle:Reset()
        assert(not circle.isEnd and circle.target.transform.localPosition == Engine.Vector3(-100, 0, 0)))");
}

TEST_F(CircleDraws, AReleasedHandleGoesBackToTheStart) {
    const Vector2 centre = ShowRing();
    TouchDown(centre + Vector2(-100, 0));
    // The handle is on its way but has not reached the right end, so the release takes it back to
    // angle 0 instead of ending the control.
    TouchMove(centre + Vector2(-30, 0));
    TouchUp();
    Step();
    RunLua(R"(
        assert(circle.currentAngle == 0 and not circle.canDrag)
        assert(circle.target.transform.localPosition == Engine.Vector3(-100, 0, 0)))");
}

TEST_F(CircleDraws, EachStepFlaresTheGlowWhichThenFades) {
    const Vector2 centre = ShowRing();
    RunLua("ring = root:Find('Ring'):GetComponent(Engine.Image)");
    EXPECT_EQ(Eval<std::string>("ring.material.shader.name"), "X_Shader/G_GUI/EffectAdditive");
    TouchDown(centre + Vector2(-100, 0));
    TouchMove(centre + Vector2(-50, 0));
    TouchMove(centre + Vector2(0, 0));
    // The pointer is at the middle, half of the way round, and the material's `_Range` holds that
    // 0.5. `circleValue` is the glow: it keeps its level for at least 0.1 seconds, then sinks to
    // 0.
    RunLua("assert(near(circle.circleValue, 0.26) and near(ring.material:GetFloat('_Range'), 0.5))");
    StepSeconds(0.1);
    EXPECT_NEAR(Eval<float>("circle.circleValue"), 0.26f, 1e-4f);
    StepSeconds(0.3);
    EXPECT_LT(Eval<float>("circle.circleValue"), 0.25f);
    StepSeconds(1);
    EXPECT_EQ(Eval<float>("circle.circleValue"), 0);
    EXPECT_EQ(Eval<float>("ring.material:GetFloat('_ShowRange')"), 0);
    TouchMove(centre + Vector2(60, 0));
    EXPECT_NEAR(Eval<float>("circle.circleValue"), 0.03f, 1e-5f) << "a new step starts a new fade";
    // The last step's glow is still alive when the object is destroyed, so the frames that follow
    // run with a fade that has lost its owner.
    TouchUp();
    RunLua("root.sceneObject:Destroy()");
    StepSeconds(0.5);
}

TEST_F(CircleDraws, TheAutomaticMoveEndsInTheFrameThatPassesTheTarget) {
    ShowRing();
    // At 900 degrees a second, a frame of 1/30 second moves 30 degrees. Three frames come to 90,
    // which reaches the target without passing it, so the end is reported in the fourth, and the
    // angle is set to exactly 90. The steps after that must not report it again, and the automatic
    // move adds nothing to `values`.
    Time::set_steppedDelta(1.0 / 30);
    RunLua("circle:PlayAutoMove(900, 90)");
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_EQ(Eval<int>("calls.ends"), 0) << frame;
    }
    Step();
    EXPECT_EQ(Eval<float>("circle.currentAngle"), 90);
    Step(3);
    EXPECT_EQ(Eval<int>("calls.ends"), 1);
    EXPECT_EQ(Eval<int>("#calls.values"), 0);
}

} // namespace
