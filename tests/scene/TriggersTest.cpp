/*
 * Moves a single walker in and out of volumes around the origin and checks what the scene triggers
 * do in response. The volumes are built from JSON text and published as Lua globals, and the
 * scripts then place the walker and wait some frames for the reaction. Jump links and the curve
 * sampling beneath them are tested by their computed points, without the walker.
 */
#include "scene/jump/Bezier.h"
#include "tests/scene/SceneFixture.h"

namespace {

using namespace Engine;

class TriggersTest : public Testing::SceneFixture {
public:
    // The walker starts at x 9, outside the volumes that the tests place around the origin. The
    // helper walk sets its x and then waits, five frames unless told otherwise, because a trigger
    // can react only in a later frame.
    TriggersTest() {
        SetGlobal("walker", Make(R"({"position": [9, 0, 0], "components": {"SphereCollider": {}, "RigidBody": {}}})"));
        RunLua("function walk(x, count) walker.transform.position = Vector3(x, 0, 0) frames(count or 5) end");
    }
};

// Area a has rate 0 and reports without limit; b has rate 2 and falls silent after +b and -b.
TEST_F(TriggersTest, AreasReportEntryAndExitAtTheirRate) {
    // Remove drops an area silently even while the target is inside it, whereas Clear tells it
    // that the target has left. That is why the last line expects +c-c: c reports entry, then d's
    // callback clears all areas, c gets its exit and e never reports. The test on inside in d's
    // callback keeps Clear from being called again by d's own exit. A tick count of 0 stops the
    // testing altogether, and -1 resumes it.
    PlayLua(R"(
        local areas, calls = Host.XSceneAreaEvent.instance, ""
        local function add(name, rate)
            return areas:Add(name, 0, 0, 0, 2, 2, 2, function(inside) calls = calls .. (inside and "+" or "-") .. name end, rate)
        end
        local function expect(text) assert(calls == text, calls) calls = "" end
        areas.target = walker.transform
        walk(0)
        local a = add("a", 0)
        add("b", 2)
        walk(0, 20) expect("+a")               -- the limited area needs one test from outside
        walk(9) expect("-a")
        walk(0) expect("+a+b")
        walk(9) expect("-a-b")
        walk(0) expect("+a")
        areas:Remove(a)
        walk(9) expect("")

        Host.XSceneAreaEvent.s_TickFrameCount = 0
        add("c", 0)
        areas:Add("d", 0, 0, 0, 2, 2, 2, function(inside) if inside then areas:Clear() end end, 0)
        add("e", 0)
        walk(0, 20) expect("")
        Host.XSceneAreaEvent.s_TickFrameCount = -1
        walk(0) expect("+c-c")
    )");
}

// The walker leaves again while the fog is still between 300 and 50. The change must nevertheless
// run to its end, and the final values are compared exactly, not with a tolerance. Each trigger's
// object turns inactive only once it is done.
TEST_F(TriggersTest, FogAndFieldOfViewArriveExactlyAndTheirTriggersRetire) {
    SetGlobal("fog", Make(R"({"components": {"FogTrigger": {"targetEndDistance": 50, "targetColor": "#FF0000"}}})"));
    SetGlobal("zoom", Make(R"({"components": {"CameraRotateFarTrigger": {"rotateAxis": [0, 45, 0]}}})"));
    PlayLua(R"(
        local turns = record(Host.CameraRotateFarTrigger, "SetGameCameraRotate")
        walk(9)
        walk(0)
        local settings = Engine.RenderSettings
        assert(settings.fogColor == Engine.Color(1, 0, 0) and settings.fogEndDistance > 50 and settings.fogEndDistance < 300)
        walk(9)
        await(function() return not fog.activeSelf and not zoom.activeSelf end)
        assert(settings.fogEndDistance == 50 and camera.fieldOfView == 35)
        assert(turns:take() == tostring(Vector3(0, 45, 0)))
    )");
}

// A triggerCount of -1 lets a volume work in every round. The Effect, with a count of 3, is still
// active after both entries and inactive after the second exit.
TEST_F(TriggersTest, UnlimitedVolumesAlternateAndCountedOnesStop) {
    SetGlobal("root", Make(R"({"children": [{"name": "Lamp", "active": false},
        {"name": "Switch", "components": {"ObjActiveTrigger": {"mode": "EnterExit", "triggerCount": -1, "showObjs": ["../Lamp"]}}},
        {"name": "Effect", "components": {"PlayEffectTrigger": {"mode": "Exit", "triggerCount": 3}}},
        {"name": "Fog", "components": {"FogTrigger": {"triggerCount": -1, "targetEndDistance": 50}}},
        {"name": "Guard", "components": {"TriggerFaceTo": {"mode": "EnterExit", "triggerCount": -1},
                                         "SphereCollider": {"radius": 2}}}]})"));
    // The walker stops at 0.5 and not at 0, because the guard stands at the origin and needs a
    // direction to face: x while the walker is near, z again once it has gone. The 150 frames give
    // the fog and the turning time to finish.
    PlayLua(R"(
        local function child(name) return root.transform:Find(name).sceneObject end
        local left = record(child("Switch"):GetComponent(Host.ObjActiveTrigger), "exitCompleted")
        walk(9)
        for round = 1, 2 do
            walk(0.5, 150)
            assert(child("Lamp").activeSelf and child("Effect").activeSelf and Engine.RenderSettings.fogEndDistance == 50)
            near(child("Guard").transform.forward.x, 1)
            walk(9, 150)
            assert(not child("Lamp").activeSelf and Engine.RenderSettings.fogEndDistance == 300)
            near(child("Guard").transform.forward.z, 1)
        end
        assert(not child("Effect").activeSelf and left:take() == " ")
    )");
}

// An approach before the task is finished does nothing. When the task becomes finished, the leaf
// takes its final pose without a callback, and only the next approach plays the clip.
TEST_F(TriggersTest, AnApproachPlaysTheAnimationOnceItsTaskIsDone) {
    // The leaf's height goes from 0 to 2 during the clip, so 2 means the final pose and a value
    // below 1 means that playback has only begun. Automatic play is off so that nothing but the
    // trigger moves it.
    UseAssets({{"props/open.anim", R"({"bones": {"Leaf": {"position": [[0, 0, 0, 0], [1, 0, 2, 0]]}}})"},
               {"props/Door.prefab", R"({"children": [{"name": "Leaf"}], "components": {"SceneAnimTrigger": {},
                    "ClipPlayer": {"clip": "open.anim", "playAutomatically": false}}})"}});
    SetGlobal("door", Load("Door.prefab")->Instantiate());
    // The callback adds the id it is given, so calls becoming 4 proves both one call and the right
    // id. With isCanRepeat off, another approach leaves it at 4.
    PlayLua(R"(
        local trigger, leaf, calls = door:GetComponent(Host.SceneAnimTrigger), door.transform:Find("Leaf"), 0
        Host.SceneFocus.focusTarget = walker.transform
        trigger:SetTriggerLocal(4, "open", 3, true, "", 5)
        trigger:SetCallback(function(id) calls = calls + id end)
        trigger:SetFinishTask(false, true)
        walk(1)
        assert(leaf.position.y == 0)
        trigger:SetFinishTask(true, true)
        walk(1)
        assert(leaf.position.y == 2 and calls == 0)          -- the final pose, silently
        walk(9)
        walk(1)
        assert(leaf.position.y < 1 and calls == 4)
        trigger.isCanRepeat = false
        walk(9, 60)
        walk(1)
        assert(calls == 4)
    )");
}

// The group counts as finished only when its link is gone, so jumpFinish turns true right after
// DestroyImmediate.
TEST_F(TriggersTest, ALinkJoinsItsGroupAndGivesItsPath) {
    SetGlobal("root", Make(R"({"components": {"AutoJumpGroup": {}}, "children": [
        {"name": "A"}, {"name": "B", "position": [4, 8, 0]}, {"name": "C", "position": [8, 0, 0]},
        {"components": {"BoxCollider": {},
                        "AutoJumpLinks": {"start": "/A", "corners": ["/B"], "end": "/C", "group": ".."}}}]})"));
    // Half way through the curve the weights are 1/4, 1/2 and 1/4, so A, B and C give x = 4/2 +
    // 8/4 = 4 and y = 8/2 = 4. A duration of 0 yields the end point and no division error.
    PlayLua(R"(
        frames(1)
        local link, group = root:GetComponentInChildren(Host.AutoJumpLinks), root:GetComponent(Host.AutoJumpGroup)
        assert(group.groupName == "group_1" and not group.jumpFinish and link.nvOffLink.endTransform.name == "C")
        assert(link:GetPosList().Count == 15 and link:GetPosList()[14] == Vector3(8, 0, 0))
        local x, y, z = link:BezierTimeLua(1, 2)
        assert(x == 4 and y == 4 and z == 0 and link:BezierTime(5, 0, nil) == Vector3(8, 0, 0))
        link:DestroyImmediate()
        assert(group.jumpFinish)
    )");
}

TEST(BezierPathTest, AWholeCountGivesThatManySamplesAndEndsAtTheEnd) {
    const Vector3 line[] = {{0, 0, 0}, {10, 0, 0}};
    // Counts of 0 and below still give one sample, the end point. The end is compared exactly,
    // since rounding in the steps must not leave the last sample short.
    for (int count = -1; count <= 100; ++count) {
        const std::vector<Vector3> samples = BezierPath::Sample(line, float(count));
        EXPECT_EQ(int(samples.size()), std::max(count, 1));
        EXPECT_EQ(samples.back().x, 10);
    }
    // A fractional count may pass the end: three steps of 1/2.5 reach 1.2, which on this line is x
    // 12.
    EXPECT_NEAR(BezierPath::Sample(line, 2.5f).back().x, 12, 1e-4);
}

} // namespace
