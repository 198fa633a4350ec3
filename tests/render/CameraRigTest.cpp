#include "core/CoreHooks.h"
#include "engine/scene/Transform.h"
#include "render/RenderHooks.h"
#include "render/XCamera.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

// Collects the values passed to showLocalPlayer, in order. It outlives a single test, so the
// fixture's constructor empties it.
std::vector<bool> s_PlayerShown;

/// A rig 8 behind a hero at the origin, in a world whose water lies at height 0. Frames last 0.02 s.
class CameraRigTest : public Testing::LuaFixture {
protected:
    // The hooks go in before the script runs, because creating the rig may already call them. In
    // the script, about() allows 0.01 by default and near() a distance of 0.02. The curve handed
    // to SportLibrary climbs from 0 to 10 within one second on its first axis and stays 0 on the
    // other two.
    CameraRigTest() {
        s_PlayerShown.clear();
        RenderHooks::isLocalPlayer = [](const Transform& transform) { return transform.name() == "Hero"; };
        RenderHooks::showLocalPlayer = [](bool visible) { s_PlayerShown.push_back(visible); };
        // The comma expression stores the height first and then returns true, the sign that there
        // is water. With the surface at 0, the height is simply y.
        RenderHooks::heightAboveWater = [](const Vector3& point, float& height) { return height = point.y, true; };
        RunLua(R"(
            Engine, V = Host.Engine, Host.Engine.Vector3
            function about(actual, expected, tolerance)
                assert(math.abs(actual - expected) <= (tolerance or 0.01), actual .. " is not " .. expected)
            end
            function near(actual, x, y, z) assert(V.Distance(actual, V(x, y, z)) < 0.02, tostring(actual)) end
            function wait(frames) for _ = 1, frames do coroutine.yield() end end
            function make(json) return Engine.Templates.FromJson(json):Instantiate() end
            hero = Engine.SceneObject("Hero").transform
            rig = Host.MMOCamera.CreateCamera()
            rig.Target, eye = hero, rig.mcamera.transform
            rig:SetControllValues(0, 0, 8)
            rig:Awake()
            Host.SportLibrary.sl = Host.SportLibrary()
            Host.SportLibrary.sl:AddCurve(Engine.Curve.Linear(0, 0, 1, 10), Engine.Curve.Constant(0, 1, 0),
                                          Engine.Curve.Constant(0, 1, 0))
        )");
    }

    // The hooks are global, so they are emptied here to keep this fixture's lambdas out of tests
    // that do not use it.
    ~CameraRigTest() override {
        RenderHooks::isLocalPlayer = nullptr;
        RenderHooks::showLocalPlayer = nullptr;
        RenderHooks::heightAboveWater = nullptr;
    }
};

TEST_F(CameraRigTest, TheRegistryFollowsCamerasAsTheyComeAndGo) {
    EXPECT_EQ(CoreHooks::mainCamera(), Eval<Ref<Camera>>("rig.mcamera"));
    // Switching off the rig leaves no main camera, yet after Initialize a GUI camera is still
    // found once the tagged one is inactive. Reading allowMSAA from it would raise an error if it
    // were nil.
    PlayLua(R"(
        local XCamera = Host.XCamera
        assert(XCamera.mainCameraTransform == eye and XCamera.guiCamera == nil)
        rig.sceneObject:SetActive(false)
        assert(XCamera.mainCamera == nil and XCamera.mainCameraTransform == nil)
        local gui = make('{"tag": "GUICamera", "components": {"Camera": {}}}')
        assert(XCamera.guiCamera.sceneObject == gui)
        XCamera.Initialize()
        XCamera.allowMSAA = false
        wait(1)
        gui:SetActive(false)
        assert(XCamera.guiCamera.allowMSAA == false)
    )");
}

// SetControllValues takes yaw, pitch and distance, while the Immediately variant takes pitch
// before yaw. Yaw 400 wraps to 40, pitch 45 + 100 stops at 73, and distance stays within 1 to 10.
// With ControlType 4 only the distance part of the vector acts. At pitch 30, yaw 90 and distance 4
// the eye lies 4 cos 30 = 3.464 back and 4 sin 30 + 1.45 = 3.45 up.
TEST_F(CameraRigTest, InputIsWrappedLimitedAndFiltered) {
    RunLua(R"(
        rig:SetControllValues(0, 45, 15)
        near(rig.RotateAngles, 45, 0, 10)
        rig:SimpleControll(400, 100, -3)
        near(rig.RotateAngles, 73, 40, 7)
        rig.ControlType = 4
        rig:SimpleControll(V(10, -10, -20))
        near(rig.RotateAngles, 73, 40, 1)
        rig:SetControllValuesImmediately(30, 90, 4)
        near(rig:getMMOCameraRotate(), 30, 90, 0)
        near(eye.position, -3.464, 3.45, 0)
    )");
}

// A smoothing of 2 covers 2 * 0.02 of the gap per frame, so 10 gives 0.4, whereas the gap of
// almost 70 is jumped in one frame. The tween then goes from 70 to 80 in a second: at 0.2 its
// weight is 0.104, hence 71.04. The curve adds 5 halfway through its second, and 26 frames are
// needed for that because one of them does not advance it. When it ends, the rig is back at 80.
TEST_F(CameraRigTest, FollowsSmoothlyJumpsWhenFarAndBlendsOrRidesACurveOnRequest) {
    PlayLua(R"(
        rig:SetFollowSmooth(2, 0, false)
        wait(1)
        hero.position = V(10, 0, 0)
        wait(1)
        near(rig:getMMOCameraPos(), 0.4, 0, 0)
        hero.position = V(70, 0, 0)
        wait(1)
        near(eye.position, 70, 1.45, -8)

        rig:SetFollowSmooth(0, 0, false)
        wait(1)
        rig:SetTweenFollow(1, nil)
        hero.position = V(80, 0, 0)
        wait(10)
        near(rig:getMMOCameraPos(), 71.04, 0, 0) -- 3t^2 - 2t^3 at 0.2
        wait(45)
        rig:StartCurveMove(1, 1)
        wait(26)
        near(rig:getMMOCameraPos(), 85, 0, 0)
        wait(30)
        near(rig:getMMOCameraPos(), 80, 0, 0)
    )");
}

// Turning closes 5 * 0.02 = 0.1 of the gap per frame, so 0.9 ^ 2 of it is left after two. The view
// angle gains 50 * 0.02 = 1 per frame, from 60 to 62. The tweened TurnSmoothing is temporary and
// returns to 5. At uniform velocity the yaw gains 6 degrees a frame, 90 to 120 in five, and
// arriving clears the flag.
TEST_F(CameraRigTest, TurnsZoomsAndWidensAtTheirRates) {
    PlayLua(R"(
        rig:SimpleControll(90, 0, -4)
        rig:ControllFieldOfView(70, 50, true)
        rig.WallCollisionEnable = false
        wait(2)
        about(rig:getMMOCameraRotate().y, 90 * (1 - 0.9 ^ 2))
        about(rig.currentDist, 7.754) -- 4 + 4 (1 + wt) e^-wt with w = 10
        about(rig.mcamera.fieldOfView, 62)
        rig:TweenTurnSmoothing(20, 0.1)
        wait(8)
        about(rig.TurnSmoothing, 20)
        wait(60)
        near(eye.position, -4, 1.45, 0)
        assert(rig.TurnSmoothing == 5 and rig.mcamera.fieldOfView == 70)

        rig.IsUniformVelocity = true
        rig:SetControllValues(150, 40, 4)
        wait(5)
        about(rig:getMMOCameraRotate().y, 120, 0.1)
        wait(6)
        near(rig:getMMOCameraRotate(), 40, 150, 0)
        assert(not rig.IsUniformVelocity)
    )");
}

// Each step must add to the requested distance, not to the eased one that lags behind it: 8 + 15 *
// 0.1 = 9.5. Two steps within one frame add up as well, 5 + 1 + 1 = 7.
TEST_F(CameraRigTest, AZoomOutThatIsSpreadOverFramesAddsUp) {
    PlayLua(R"(
        for _ = 1, 15 do rig:SimpleControllZ(0.1); wait(1) end
        wait(100)
        about(rig.currentDist, 9.5)
        rig:SetControllValues(0, 30, 5); rig:SimpleControllZ(1); rig:SimpleControllZ(1)
        about(rig.RotateAngles.z, 7)
    )");
}

// The thick box spans z from -9 to -3, so the camera at -8 is inside it and is pulled to the near
// face at 3. The thin one spans -3.2 to -3 and leaves the camera outside, so it counts only when
// its name carries the mark. The Player tag, a rigid body or a trigger makes even the thick wall
// ignored. Each case ends by waiting for 8 again, so that the next starts from the same place.
TEST_F(CameraRigTest, OnlyAWallAroundTheCameraOrAMarkedOnePullsItIn) {
    PlayLua(R"(
        local thick, thin = '"BoxCollider": {"size": [9, 9, 6]}', '"BoxCollider": {"size": [9, 9, 0.2], "center": [0, 0, 2.9]}'
        for _, case in ipairs({
            {"Wall", "Untagged", thick, 3}, {"Pillar", "Untagged", thin, 8}, {"Pillar_cameraHitSign", "Untagged", thin, 3},
            {"Wall", "Player", thick, 8}, {"Wall", "Untagged", thick .. ', "RigidBody": {}', 8},
            {"Wall", "Untagged", '"BoxCollider": {"size": [9, 9, 6], "isTrigger": true}', 8},
        }) do
            local wall = make('{"position": [0, 0, -6], "components": {' .. case[3] .. '}}')
            wall.name, wall.tag = case[1], case[2]
            wait(20)
            about(rig.currentDist, case[4], 0.02)
            wall:DestroyImmediate()
            wait(100)
            about(rig.currentDist, 8)
        end
    )");
}

TEST_F(CameraRigTest, TheDistanceGrowsForAFightAndShrinksAtLowPitchUntilThePlayerIsHidden) {
    PlayLua(R"(
        rig.AttackTarget = make('{"position": [9, 0, 0]}').transform
        rig.AutoLookAttackTarget, rig.AutoOptimizeAttackTargetView = true, true
        rig:SetControllValues(0, 70, 8)
        wait(200)
        about(rig.currentDist, 9.6)
        about(rig:getMMOCameraRotate().y, 90, 0.1)
        about(rig.mcamera:WorldToViewportPoint(V(9, 1, 0)).y, 1)
        assert(rig.RotateAngles.x == 70)

        rig.AttackTarget, rig.EnabledAngleZoom, rig.ZoomRangeMin = nil, true, 0.5
        for _, case in ipairs({{12.5, 4}, {0, 0.5}, {30, 8}}) do
            rig:SetControllValues(90, case[1], 8)
            wait(80)
            about(rig.currentDist, case[2])
        end
    )");
    // One hide at distance 0.5 and one show on the way back: the hook is called on a change, not
    // in every frame.
    EXPECT_EQ(s_PlayerShown, (std::vector{false, true}));
}

// A standing hero leaves the yaw alone; only walking turns the rig. From 330 to 40 the short way
// is 70 degrees up through 360, which is why 348 is followed by 20.4. Heading 260 is then nearer
// going down.
TEST_F(CameraRigTest, AMovingRigSwingsBehindItsTargetTheShortWay) {
    PlayLua(R"(
        local function walk(frames) for _ = 1, frames do hero:Translate(V(0, 0, 0.1)) wait(1) end end
        rig.TailFollow = true
        rig:SetControllValuesImmediately(0, 330, 8)
        hero.eulerAngles = V(0, 40, 0)
        wait(100)
        about(rig.RotateAngles.y, 330)
        walk(10)
        about(rig:getMMOCameraRotate().y, 348)
        walk(40)
        about(rig.RotateAngles.y, 20.4)
        hero.eulerAngles = V(0, 260, 0)
        walk(150)
        about(rig:getMMOCameraRotate().y, 260, 1)
    )");
}

// Calling UpdateFunc with a step of 1 and a rate of 1 moves the view angle from 60 to 61, so the
// listener's error does not cost the step its change. The second listener destroys the rig in the
// middle of a step, which must still return normally.
TEST_F(CameraRigTest, AFailingListenerIsLoggedAndOneThatDestroysTheRigEndsTheStep) {
    RunLua(R"(
        rig.onControllEvent = function() error("listener broke") end
        rig:ControllFieldOfView(70, 1, true)
        rig:UpdateFunc(1, 0)
        about(rig.mcamera.fieldOfView, 61)
        rig.onControllEvent = function() rig.sceneObject:DestroyImmediate() end
        rig:UpdateFunc(1, 0)
    )");
    EXPECT_TRUE(TakeError("listener broke"));
}

TEST_F(CameraRigTest, AnInfiniteZoomRangeIsTakenAndTheCameraPlaceItGivesIsRefusedWithOneLine) {
    constexpr std::string_view kRefused = "Transform.localPosition of 'Camera' was not set: the value is not finite";
    // The setter accepts infinity, and pcall lets the loop go on if a control call raises an
    // error. The camera must keep its last finite place throughout.
    PlayLua(R"(
        wait(1)
        local before = eye.localPosition
        rig.ZoomRangeMin = math.huge
        assert(rig.ZoomRangeMin == math.huge)
        rig:SetControllValues(90, 30, 8)
        for _ = 1, 60 do pcall(rig.SimpleControll, rig, 3, 0.5, 1) coroutine.yield() end
        assert(eye.localPosition == before, tostring(eye.localPosition))
    )");
    // Sixty frames, one line: a refusal that repeats is not logged again.
    EXPECT_EQ(CountLogged(kRefused), 1);

    // A finite place set from outside is accepted, so the next refusal is logged anew and the
    // total becomes 2. NaN is recognised by being unequal to itself, and 1e30 needs the wide
    // tolerance because it is stored with float precision.
    PlayLua(R"(
        eye.localPosition = V(0, 0, -5)
        wait(60)
        rig.ZoomRangeMin, rig.ZoomRangeMax = 0 / 0, 1e30
        assert(rig.ZoomRangeMin ~= rig.ZoomRangeMin)
        about(rig.ZoomRangeMax, 1e30, 1e24)
    )");
    EXPECT_EQ(CountLogged(kRefused), 2);
    TakeError(kRefused);

    // Once the range is finite again, the rig places its camera again.
    PlayLua(R"(
        rig.ZoomRangeMin, rig.ZoomRangeMax = 1, 20
        rig:SetControllValues(90, 30, 8)
        wait(120)
        about(eye.localPosition.z, -8, 0.01)
    )");
}

// The second ShakeScreen does not displace the running one: x is 4 and y still rests at 2. The
// loop waits for mShakeOrient to change, which marks the end of the first shake and the start of
// the curve shake from its callback. Half a second later the curve gives 5. At the end the object
// is back at its resting place, and the inner callback has run once.
TEST_F(CameraRigTest, AShakeFadesEndsWhereAskedAndMayStartTheNextFromItsCallback) {
    PlayLua(R"(
        local shake = make('{"position": [0, 2, 0]}'):AddComponent(Host.ShakeCamera)
        local ends = 0
        shake:ShakeScreen(1, 2, 2, 5, 1, 0, false, function()
            shake:ShakeScreenByCurve(1, 1, function() ends = ends + 1 end)
        end, false)
        shake:ShakeScreen(2, 2, 9, 9, 9, 0, false, nil, true)
        wait(26)
        near(shake.transform.localPosition, 4, 2, 0)
        while shake.mShakeOrient == 1 do wait(1) end
        wait(26)
        near(shake.transform.localPosition, 5, 2, 0)
        wait(60)
        near(shake.transform.localPosition, 0, 2, 0)
        assert(ends == 1)
    )");
}

// A level rig holds its eye 1.45 above the hero, so subtracting 1.45 puts the eye at the listed
// height before any tilt. Six heights yield just one report for going under and one for coming
// out.
TEST_F(CameraRigTest, DippingUnderWaterIsReportedOnceAndTheWaterLineTiltsTheRig) {
    PlayLua(R"(
        local probe, heard = eye:AddComponent(Host.CameraHitWater), ""
        probe.onChange = function(under) heard = heard .. tostring(under) .. " " end
        for _, height in ipairs({5, 0.5, 0.1, -3, 0.9, 1.1}) do
            hero.position = V(0, height - 1.45, 0)
            wait(3)
        end
        assert(heard == "true false ", heard)
        hero.position = V(0, 0.1, 0)
        wait(3)
        about(rig.RotateAngles.x, 10)
    )");
}

// At 90 degrees per second, 50 frames give 90. Moon circles Sun's place (1, 1) at radius 2, with
// its angle in radians. The 70 frames before sampling let the pitch leave its start at 50 and
// enter the swing between about 4.5 and 43.5; low and high start beyond those ends so that the
// samples replace them.
TEST_F(CameraRigTest, RotatorsKeepThingsMoving) {
    PlayLua(R"(
        local spinner = make('{"components": {"GameObjRotate": {"axis": [0, 1, 0], "rate": 90}}}').transform
        local facing = make('{"components": {"FollowCamRotate": {"offsetY": 180}}}').transform
        local orbit = make([[{"children": [{"name": "Moon"}, {"name": "Sun", "position": [1, 1, 0]}], "components":
            {"XRotationMove": {"obj": "Moon", "Point": "Sun", "Circular_R": 2, "motiontype_m": "Circle"}}}]]).transform
        wait(50)
        about(spinner.eulerAngles.y, 90)
        about(facing.eulerAngles.y, 180)
        near(orbit:Find("Moon").localPosition, 1 + 2 * math.cos(2.865), 1 + 2 * math.sin(2.865), 0)

        rig:SetControllValues(0, 50, 8)
        rig:AddComponent(Host.MMOCameraRotate).m_YSpeed = 200
        wait(70)
        local low, high = 90, 0
        for _ = 1, 150 do
            wait(1)
            low, high = math.min(low, rig.RotateAngles.x), math.max(high, rig.RotateAngles.x)
        end
        about(low, 4.5, 0.6)
        about(high, 43.5, 0.6)
    )");
}

} // namespace
