/*
 * Tests two backdrops that load a 3D scene behind the interface: a map whose camera is dragged
 * within limits, and a feature scene whose camera flies in and then orbits. Both components sit on
 * one object, and a test works with one of them enabled. Scenes load asynchronously, so a test
 * opens a backdrop, calls FinishLoads, and steps frames before it looks at cameras or positions.
 * Pointer input is either passed straight to the handlers through the Lua function drag or made as
 * real taps and swipes.
 */
#include "engine/scene/SceneObject.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// A floor 60 units wide about the scene's middle, which the map's first view looks down on, and the child that the
/// camera follows.
constexpr const char* kMap = R"({"children": [
    {"name": "Scene"}, {"name": "Floor", "components": {"BoxCollider": {"size": [60, 1, 60]}}}]})";
// The child avatar_pos becomes birthTrans, which the camera takes as its Target once it has flown
// in.
constexpr const char* kFeature = R"({"children": [
    {"name": "avatar_pos", "position": [0, 0, 3]}, {"name": "Stone", "components": {"BoxCollider": {"size": [400, 400, 1]}}}]})";

class Backdrops : public InterfaceFixture {
public:
    Backdrops() {
        // No test names a scene, so these file names have to match what the two components ask for
        // on their own.
        UseAssets({{"scenes/ui_ditu.prefab", kMap}, {"scenes/ui_serelumabeijing.prefab", kFeature}});
        Show(R"({"rect": "stretch", "components": {"RawImage": {}, "XTouchDrag": {}, "XTouchClick": {},
            "X3DMapBackGround": {}, "XGlintorbBackGround": {}}})");
        // The feature backdrop is switched off here, so a test that wants it must swap the two.
        // The function loads counts calls of loadFinish, which also come when a scene is taken
        // from the pool. An event from drag carries a delta and no position.
        RunLua(R"(
            map, feature = root:GetComponent(XGUI.X3DMapBackGround), root:GetComponent(XGUI.XGlintorbBackGround)
            feature.enabled = false
            loads = 0
            map.loadFinish = function(scene) loads = loads + 1 opened = scene end
            function drag(x, y)
                local event = Engine.PointerEvent()
                event.delta = Engine.Vector2(x, y)
                return event
            end)");
    }
};

// Closing during a load must discard its result: no child under the renderer, no loadFinish, and
// the fog back on. The scene opened next is then closed and reopened, and the pool has to supply
// it without another FinishLoads.
TEST_F(Backdrops, AMapClosedBeforeItsSceneArrivesStaysClosedAndTheNextOpenUsesThePool) {
    RunLua(R"(
        map:Open()
        assert(not Engine.RenderSettings.fog, "no fog while a backdrop is open")
        map:Close())");
    FinishLoads();
    Step(2);
    RunLua(R"(
        local renderer = Engine.SceneObject.Find("X3DMapRenderer")
        assert(renderer and renderer.transform.childCount == 0 and loads == 0 and map.sceneObj == nil)
        assert(Engine.RenderSettings.fog)

        map:Open())");
    FinishLoads();
    Step();
    // Lua counts from 1, so hudTargets[6] is anchor 5. SetHudTargetPos takes the anchor's own
    // number, which makes 5 the last valid one and 6 an error.
    RunLua(R"(
        assert(loads == 1 and opened.transform.parent.name == "X3DMapRenderer")
        assert(opened.transform.position == Engine.Vector3(50000, 0, 50000))
        assert(map.birthTrans.name == "Scene" and map.mmo_camera and map.mmo_camera.mcamera.enabled)
        assert(map.hudTargets[6].name == "map_hud_5" and map.hudTargets[1].transform.parent == opened.transform)
        local first = opened
        map:Close()
        assert(not first.activeSelf and map.mcameraRotate.enabled == false)
        map:Open()
        assert(loads == 2 and opened == first, "the second open takes the scene from the pool")
        map:SetHudTargetPos(1, 2, 3, 5)
        assert(map.hudTargets[6].transform.localPosition == Engine.Vector3(1, 2, 3))
        assert(not pcall(map.SetHudTargetPos, map, 0, 0, 0, 6), "anchor 6 of 6"))");
}

TEST_F(Backdrops, AMapDragMeetsResistanceBeyondItsLimits) {
    RunLua("map:Open()");
    FinishLoads();
    StepSeconds(1);
    // Puts the pivot at a given x, drags once and returns where it comes to rest. The drag is not
    // ended, so each call leaves the pivot where it settled.
    const auto pivotAfterDrag = [&](float from, float pixels) {
        RunLua(fmt::format(R"(
            map.cameraPivot.localPosition = Engine.Vector3({}, 50, -25)
            map:OnDragBegin(drag(0, 0))
            map:OnDrag(drag({}, 0)))",
                           from, pixels));
        StepSeconds(0.6);
        return Eval<float>("map.cameraPivot.localPosition.x");
    };
    // The limits on x are -10 and 10. A drag moves the pivot against its sign by pixels divided by
    // resistance: from 13, -70 pixels at resistance 70 give 13 + 1 = 14; from 16, 70 pixels at
    // resistance 5 give 16 - 14 = 2; and -200 pixels count as -80, so 0 + 80 / 5 = 16.
    RunLua("map:SetCameraLimit(-10, 10, -30, -20) map:SetCameraPosition(0, 50, -25, false, 0)");
    EXPECT_NEAR(pivotAfterDrag(13, -70), 14, 0.001) << "resistance 5 + 5 x 13";
    EXPECT_NEAR(pivotAfterDrag(16, -70), 16, 0.001) << "more than 5 beyond, outward drags stop";
    EXPECT_NEAR(pivotAfterDrag(16, 70), 2, 0.001) << "back towards home, resistance 5";
    EXPECT_NEAR(pivotAfterDrag(0, -200), 16, 0.001) << "a step is at most 80 pixels";

    // Ends the drag that the last call left open with the pivot at 16, beyond the limit of 10.
    RunLua("map:OnDragEnd(drag(0, 0))");
    StepSeconds(0.6);
    EXPECT_NEAR(Eval<float>("map.cameraPivot.localPosition.x"), 10, 0.001) << "snapped back to the nearer limit";
    EXPECT_EQ(Eval<float>("map.velocity.x"), 0) << "and not thrown";

    RunLua(R"(
        map.cameraPivot.localPosition = Engine.Vector3(0, 50, -25)
        map:OnDragBegin(drag(0, 0)))");
    Step();
    // The pivot moves 0.1 per frame, with a step after each move so that the velocity can be
    // measured. It reaches 2, and the throw adds 10 x 0.1 = 1, which gives 3, well inside the
    // limits.
    for (int frame = 0; frame < 20; ++frame) {
        RunLua("local p = map.cameraPivot.localPosition map.cameraPivot.localPosition = p + Engine.Vector3(0.1, 0, 0)");
        Step();
    }
    RunLua("map:OnDragEnd(drag(0, 0))");
    StepSeconds(3);
    EXPECT_NEAR(Eval<float>("map.cameraPivot.localPosition.x"), 3, 0.15) << "thrown on by ten times its last step";
}

// The first OnPointerDown comes before any scene is open and must report nothing.
TEST_F(Backdrops, TapsOnTheMapReportTheTransformHit) {
    RunLua(R"(
        hits = ""
        map.onPointerDown = function(hit) hits = hits .. "down " .. hit.name .. " " end
        map.onPointerUp = function(hit) hits = hits .. "up " .. hit.name .. " " end
        map:OnPointerDown(drag(0, 0))
        map:Open())");
    FinishLoads();
    StepSeconds(1);
    Tap({640, 360});
    // This tap near the edge of the screen misses the floor, so the expected text holds a single
    // down and up.
    Tap({640, 715});
    EXPECT_EQ(Eval<std::string>("hits"), "down Floor up Floor ");
}

TEST_F(Backdrops, AFeatureBackdropFliesInThenOrbitsUnderDrags) {
    RunLua(R"(
        map.enabled = false
        feature.enabled = true
        clicks = ""
        feature.onClick = function(hit) clicks = clicks .. hit.name end
        feature.animTime = 1
        feature:open())");
    FinishLoads();
    Step();
    // One step into an animation of one second, the camera must still be on its way and have no
    // Target yet.
    RunLua(R"(
        assert(Engine.SceneObject.Find("XGlintorbRenderer").transform.childCount == 1)
        assert(feature.camera.name == "Camera" and near(feature.mmo_camera.mcamera.depth, 1.1))
        local x = feature.mmo_camera.transform.localPosition.x
        assert(x > 5 and x <= 11.47 and feature.mmo_camera.Target == nil, "on its way in"))");
    StepSeconds(1.1);
    // The rig's own rotation is switched off before its angle is saved, so that the 20 degrees
    // measured afterwards come from the swipe alone.
    RunLua(R"(
        local rig = feature.mmo_camera
        assert(rig.Target == feature.birthTrans and feature.birthTrans.name == "avatar_pos")
        assert(feature.mcameraRotate.enabled and math.abs(rig.transform.localEulerAngles.y - 327) < 1)
        feature.mcameraRotate.enabled = false
        before = rig.RotateAngles)");
    Swipe({640, 360}, {100, 0}, 2);
    RunLua(R"(
        local after = feature.mmo_camera.RotateAngles
        assert(near(after.y - before.y, 20), tostring(after) .. tostring(before)))");

    // Closing must empty the renderer at once, as no step follows before the check.
    RunLua("feature:close()");
    EXPECT_EQ(Eval<int>("Engine.SceneObject.Find('XGlintorbRenderer').transform.childCount"), 0);
}

} // namespace
