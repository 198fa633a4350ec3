/*
 * Drives the character display stages from Lua inside a running engine and checks positions,
 * textures, pooling, animation and finished pixels. The fixture registers an in-memory set of
 * prefabs, clips and controllers, waits for the shaders, then defines Lua helpers that build part
 * descriptions and wait for loads. A test usually takes a stage from its pool, names a scene, adds
 * parts, waits until loading settles and asserts in Lua. Tests that need exact frames or pixels
 * continue in C++ with Step, Eval and ScreenPixel, so the Lua values they share are globals. Pools
 * and stage lists belong to the stage classes, which is why several tests release a stage and take
 * it again.
 */
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestCharacter.h"

using namespace Engine;
using namespace Testing;

namespace {

/// A display scene with every child that a stage looks for, its box `height` high.
std::string DisplayScene(int height, int width = 4) {
    // fmt reads a single brace as a placeholder, so the literal JSON braces are doubled; a brace
    // added without its twin breaks the format. The two placeholders are half sizes, because
    // bounds are stored as extents: DisplayScene(10, 6) gives 3 and 5, a box 6 wide and 10 high.
    // Dividing by 2.0 keeps the half of an odd size.
    return fmt::format(
        R"({{"components": {{"BoundsObject": {{"bounds": {{"center": [0, 0, 0], "extents": [{}, {}, 2]}}}}}},
        "children": [
        {{"name": "Camera", "position": [0, 1, -3.5], "components": {{"Camera": {{}}}}}},
        {{"name": "Avatar", "rotation": [0, 180, 0]}},
        {{"name": "ShadowsLight", "rotation": [50, 30, 0], "components": {{"Light": {{}}}}}},
        {{"name": "ShadowsDir", "rotation": [60, 0, 0]}},
        {{"name": "BackgroundRenderer", "position": [0, 1.5, 4], "scale": 40, "components": {{"SpriteRenderer": {{}}}}}},
        {{"name": "ShadowPlane", "scale": 0.4, "components": {{"MeshFilter": {{"sharedMesh": "Plane.mesh"}},
            "MeshRenderer": {{"sharedMaterials": ["WaterSurface.mat"]}}, "MirrorReflection": {{}}}}}},
        {{"name": "Pond", "position": [0, -0.01, 0], "scale": 1, "components": {{"MeshFilter": {{"sharedMesh": "Plane.mesh"}},
            "MeshRenderer": {{"sharedMaterials": ["WaterSurface.mat"]}}, "FullWater": {{}}}}}}]}})",
        width / 2.0, height / 2.0);
}

/// A clip that turns the spine for `seconds`.
std::string Clip(float seconds) {
    // Two keys, each a time followed by three angles: the spine goes from no turn at 0 to 20 on
    // the first axis at `seconds`. The time of the last key is what gives the clip its length,
    // which the queue test counts on.
    return fmt::format(R"({{"bones": {{"Bip001/Bip001 Spine": {{"rotation": [[0, 0, 0, 0], [{}, 20, 0, 0]]}}}}}})",
                       seconds);
}

// Puts the assets, shaders and Lua helpers in place before the body of a test runs. Stage, Multi,
// Slot, V and the helper functions are Lua globals, so chunks started later by RunLua, PlayLua or
// Eval can use them.
class Stages : public WithInterface<WithScreen<EngineFixture>> {
public:
    Stages() {
        // Heights 10, 20 and 30 make the stacking distances tell the scenes apart, and wide_6 is 6
        // wide but 10 high. show_bare has nothing but a camera, to exercise what a stage adds for
        // itself. In the queue controller `show` lasts 1.2 seconds and `wave` 0.5; `stand` loops
        // the same clip as `wave`.
        UseAssets(TestCharacter({{"stage/show_10.prefab", DisplayScene(10)},
                                 {"stage/show_20.prefab", DisplayScene(20)},
                                 {"stage/show_30.prefab", DisplayScene(30)},
                                 {"stage/wide_6.prefab", DisplayScene(10, 6)},
                                 {"stage/show_bare.prefab", R"({"children": [{"name": "Camera",
                                    "components": {"Camera": {}}}]})"},
                                 {"icons/sky.png", Png({Color::blue()})},
                                 {"queuemoves/idle_show.anim", Clip(1.2)},
                                 {"queuemoves/idle_wave.anim", Clip(0.5)},
                                 {"queuemoves/queue.controller", R"({"parameters": {"move": "int"}, "states": {
                                    "stand": {"clip": "idle_wave.anim", "loop": true}, "show": {"clip": "idle_show.anim"},
                                    "wave": {"clip": "idle_wave.anim"}}})"},
                                 {"queuemoves/queue_oc.overrideController", R"({"base": "queue.controller",
                                    "overrides": {}})"}}));
        // Shader set-up takes frames to finish, so the constructor steps the engine until the flag
        // is set. Without this wait a test could begin loading models before the shaders are
        // there.
        SceneObject::Create("Shaders")->AddComponent<XShader>();
        StepUntil([] { return XShader::isInitSuccessful; });
        // Part defaults to attach type -1 and an empty bone, meaning no parent part is named.
        // Settle waits for both the part routine and the scene; SettleMulti looks at the slots 0
        // to count - 1, and without a count at the scene alone. Screen sizes the picture before
        // handing it to the stage, because the stage derives its texture from that size.
        RunLua(R"(
            Stage, Multi, Slot, V = XGUI.XGUIAvatar, XGUI.XGUIMultiAvatar, XGUI.XGUIPureAvatar, Engine.Vector3
            function Part(type, model, parentType, bone)
                local info = Stage.AvatarPartInfo()
                info.partType, info.sklAssetName = type, model
                info.attachPartType, info.attachBoneName = parentType or -1, bone or ""
                return info
            end
            function Body(skin)
                local body = Part(0, "hero_tpose.prefab")
                body.meshAssetName, body.hairAssetName, body.faceAssetName = skin or "body_red.prefab", "hair.prefab", "face.prefab"
                body.handAssetName, body.animatorController = "hands.prefab", "hero_oc.overrideController"
                return body
            end
            function Hero(stage)
                local body = Part(0, "hero_tpose.prefab")
                body.meshAssetName, body.hairAssetName, body.faceAssetName = "body_red.prefab", "hair.prefab", "face.prefab"
                body.handAssetName, body.animatorController = "hands.prefab", "hero_oc.overrideController"
                stage:SetAvatarInfo(body, "")
            end
            function Settle(stage)
                repeat coroutine.yield() until not stage.xAvatar.loadRoutine and stage.isSceneLoadComplete
            end
            function SettleMulti(stage, count)
                repeat
                    coroutine.yield()
                    local busy = not stage.isSceneLoadComplete
                    for i = 0, (count or 0) - 1 do busy = busy or stage:GetPureAvatar(i).xAvatar.loadRoutine end
                until not busy
            end
            function Screen(stage, width, height)
                local image = Engine.SceneObject("Picture"):AddComponent(Engine.RawImage)
                image.transform:SetParent(root, false)
                image.transform.sizeDelta = Engine.Vector2(width, height)
                stage.rawImage = image
                return image
            end)");
        Show(R"({"rect": "stretch"})");
    }
};

// Stages are stacked upwards from y = 0, with steps that depend on the heights of their boxes: 60
// between heights 10 and 20, then 70 between 20 and 30, so the third stands at 130. Once the first
// is released the others close up, and the third drops to 70 while keeping its distance from the
// second. ReCalcAvatarNum counts stages whose camera is active, hence 0 and then 1. The double
// release guards the pool against holding one stage twice and giving it to two screens.
TEST_F(Stages, StagesStackByTheirBoundsAndARoundTripThroughThePoolHandsEachOutOnce) {
    PlayLua(R"(
        local a, b, c = Stage.Get(), Stage.Get(), Stage.Get()
        assert(a.CacheTransform.name:find("^UIAvatar%-%d+$") and a.CacheTransform.parent.name == "XGUIAvatar")
        assert(a.sceneRoot.name == "SceneRoot" and a.avatarTs.name == "XAvatar")
        assert(a.xAvatar.transform.name == "Pivot" and a.xAvatar.avatarType == Host.BigWorld.XAvatar.AvatarType.UI)
        a.sceneAssetName, b.sceneAssetName, c.sceneAssetName = "show_10.prefab", "show_20.prefab", "show_30.prefab"
        Settle(a) Settle(b) Settle(c)
        local function at(stage, y) assert(stage.CacheTransform.position == V(-5000, y, 0), tostring(stage.CacheTransform.position)) end
        at(a, 0) at(b, 60) at(c, 130)
        assert(Stage.ReCalcAvatarNum() == 0 and Stage.s_XGUIAvatars.Count == 3)
        b.cameraActive = true
        assert(Stage.ReCalcAvatarNum() == 1)

        Stage.Release(a)
        at(b, 0) at(c, 70)
        assert(Stage.s_XGUIAvatars.Count == 2 and a.SceneSceneObject == nil and not a.CacheTransform.sceneObject.activeSelf)
        Stage.Release(a)
        local again, fresh = Stage.Get(), Stage.Get()
        assert(again == a and fresh ~= a, "a stage released twice is handed out once")
        assert(again.sceneRoot.name == "SceneRoot" and again.SceneSceneObject == nil)
    )");
}

// With a scale of 2 a 300 by 400 picture needs a 600 by 800 texture. Assigning the same picture
// again at the same size must keep the texture, so the test passes through nil when it wants a new
// size to be taken up. The wait before IsAlive lets a frame go by for the old texture to be
// destroyed. A real scene is drawn without a texture, and its camera depth is then 1 instead of 2.
TEST_F(Stages, TheTextureFollowsTheImageSizeTimesTheScale) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.textureScaleBar = 2
        stage.sceneAssetName = "show_10.prefab"
        Settle(stage)
        local image = Screen(stage, 300, 400)
        local texture = stage.renderTexture
        assert(texture.width == 600 and texture.height == 800 and texture.name == "XGUIAvatar1")
        assert(image.texture == texture and stage.uiCamera.targetTexture == texture and stage.uiCamera.depth == 2)
        assert(image.color.a == 1, "a scene is on the stage")
        stage.rawImage = image
        assert(stage.renderTexture == texture, "kept at one size")

        image.transform.sizeDelta = Engine.Vector2(0, 400)
        stage.rawImage = nil
        stage.rawImage = image
        wait()
        assert(stage.renderTexture == nil and not Host.IsAlive(texture), "width 0 destroys the old one")

        image.transform.sizeDelta = Engine.Vector2(300, 400)
        stage.isRealScene = true
        stage.rawImage = nil
        stage.rawImage = image
        assert(stage.renderTexture == nil and stage.uiCamera.targetTexture == nil and stage.uiCamera.depth == 1)
    )");
}

// Two requests in a row leave one load to report: the five extra frames after Settle would expose
// a late finish of show_10 as a second count or a wrong scene. Asking again for the scene already
// on the stage calls the callback at once, which is why `finished` is 2 with no wait in between,
// and the scene object stays the same.
TEST_F(Stages, TheLastRequestedSceneWinsAndARepeatedRequestOnlyReports) {
    PlayLua(R"(
        local stage, finished = Stage.Get(), 0
        stage.onSceneLoadFinish = function() finished = finished + 1 end
        stage.sceneAssetName = "show_10.prefab"
        stage.sceneAssetName = "show_20.prefab"
        Settle(stage)
        wait(5)
        assert(finished == 1 and stage.SceneSceneObject.name:find("show_20"), stage.SceneSceneObject.name)
        assert(stage.SceneSceneObject.transform.parent == stage.sceneRoot)
        local scene = stage.SceneSceneObject
        stage.sceneAssetName = "show_20.prefab"
        assert(finished == 2 and stage.SceneSceneObject == scene)

        stage.sceneAssetName = "show_bare.prefab"
        Settle(stage)
        assert(stage.SceneSceneObject:GetComponent(Host.BoundsObject), "a default box is added")
        assert(stage.SceneSceneObject.transform:Find("ShadowsLight"):GetComponent(Engine.Light), "and a light made")
        assert(not Host.IsAlive(scene) or not scene.activeSelf, "the old scene went to the pool")
    )");
    // Expected from show_bare, which carries no BoundsObject: the stage logs this error and still
    // goes on with a default box, as the Lua part has just checked.
    EXPECT_TRUE(TakeError("XGUIAvatar::OnSceneLoadComplete  BoundsObject is null  展示包围盒是空的！"));
}

// The vector (-999, -999, -999) stands for "not set" and puts the avatar back at the origin; two
// matching components are not enough, so (-999, -999, 5) is a real position. Colours arrive packed
// as alpha, red, green, blue from the high byte down: 0x80FF8000 has alpha 0x80 = 128 / 255 =
// 0.502, red 1, green 0.502 and blue 0.
TEST_F(Stages, PlacementLightAndColours) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Settle(stage)
        stage.uiPosistion = V(-999, -999, 5)
        assert(stage.avatarTs.localPosition == V(-999, -999, 5), "only (-999, -999, -999) is unset")
        stage.uiPosistion = V(-999, -999, -999)
        assert(stage.avatarTs.localPosition == V(0, 0, 0))

        -- The stage root is turned half round, and so is the light in the camera's space: the two cancel.
        stage.avatarLightDir = V(30, 45, 0)
        stage:UpdateAvatarCustomLight()
        local light = stage.SceneSceneObject.transform:Find("ShadowsLight").eulerAngles
        assert(near(light.x, 30) and near(light.y, 45) and near(light.z, 0), tostring(light))

        stage:SetHairColor(0x80FF8000)
        local c = stage.color1
        assert(near(c.r, 1) and near(c.g, 0.502) and near(c.b, 0) and near(c.a, 0.502), tostring(c))
    )");
}

// The tag is a set of bits: 1 reaches the body, 3 = 1 + 2 the body and the mount, -1 has every bit
// set and reaches the wings too, and 0 reaches nothing. `reached` writes a different number each
// time, so a value left by an earlier call can't pass for a hit. The run speed is changed after
// Anim_PlayRun(1) and must act at once on the body alone; going back to standing restores speed 1.
TEST_F(Stages, AnimationCallsReachThePartsThatTheTagSelects) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Hero(stage)
        local mount = Part(3, "horse_tpose.prefab")
        mount.animatorController = "hero_oc.overrideController"
        stage:SetAvatarInfo(mount, "")
        local wings = Part(6, "wings_tpose.prefab", 0, "Bip001 Spine")
        wings.animatorController = "hero_oc.overrideController"
        stage:SetAvatarInfo(wings, "")
        Settle(stage)
        wait(2)
        local body, horse, wing = stage:Anim_GetAnimator(0, true), stage:Anim_GetAnimator(3, true), stage:Anim_GetAnimator(6, true)
        assert(body and horse and wing)
        local id = Engine.Animator.Hash("stateInt")
        local function reached(tag, value)
            stage:Anim_SetInteger(id, value, tag)
            return (body:GetInteger(id) == value and "b" or "") .. (horse:GetInteger(id) == value and "m" or "")
                .. (wing:GetInteger(id) == value and "w" or "")
        end
        assert(reached(1, 5) == "b")
        assert(reached(3, 6) == "bm")
        assert(reached(-1, 7) == "bmw")
        assert(reached(0, 8) == "")

        stage:Anim_PlayRun(1)
        stage.runAnimationSpeed = 1.5
        assert(body.speed == 1.5 and horse.speed == 1)
        stage:Anim_PlayStand(1)
        assert(body.speed == 1)
    )");
}

// The queue moves on by clip length, so the checks sit shortly before and after the end of a clip.
// `stage` and `animator` are left global on purpose: the C++ steps below reach them through RunLua
// and Eval.
TEST_F(Stages, AQueuePlaysEachStateForTheLengthOfItsClip) {
    PlayLua(R"(
        stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        local body = Part(0, "hero_tpose.prefab")
        body.meshAssetName, body.animatorController = "body_red.prefab", "queue_oc.overrideController"
        stage:SetAvatarInfo(body, "")
        Settle(stage)
        animator = stage:Anim_GetAnimator(0, true)
        assert(stage.avatarTs:GetComponent(Host.XGUIAvatarAnimationQueue))
    )");
    const auto state = [&] { return Eval<std::string>("animator.currentState"); };
    // The controller has no state called `idle`; the first state expected after one step is
    // `show`.
    RunLua(R"(stage:Anim_PlayQueue("idle|show|wave", 1))");
    Step();
    EXPECT_EQ(state(), "show");
    // Still inside the 1.2 seconds of `show`. The next 0.15 bring the total to at least 1.25 and
    // so past its end, which is when `wave` must take over.
    StepSeconds(1.1);
    EXPECT_EQ(state(), "show");
    StepSeconds(0.15);
    EXPECT_EQ(state(), "wave");
    // Started while `wave` from the first queue is playing, so the new queue has to replace the
    // old one and count from its own start. At 0.45 seconds the 0.5 second clip is still running;
    // at 0.55 it is over and `show` follows.
    RunLua(R"(stage:Anim_PlayQueue("idle|wave|show", 1))");
    StepSeconds(0.45);
    EXPECT_EQ(state(), "wave");
    StepSeconds(0.1);
    EXPECT_EQ(state(), "show");
    RunLua(R"(
        local queue = stage.avatarTs:GetComponent(Host.XGUIAvatarAnimationQueue)
        queue.animation = nil
        queue:PlayAnimation("idle|show"))");
    Step();
    EXPECT_EQ(state(), "show") << "without a controller of its own the queue does nothing";
}

// Measures the sword's own x axis in the space of the stage root, so the scales between the two
// count together. The stage's 0.8 times the part's 2 must give 1.6, whatever the hand bone in
// between contributes.
TEST_F(Stages, APartScaleCountsFromTheModelRoot) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Hero(stage)
        stage:SetAvatarInfo(Part(4, "sword_tpose.prefab", 0, "Bip001 R Hand"), "")
        Settle(stage)
        stage.uiScale = V(0.8, 0.8, 0.8)
        stage:SetPartScale(4, 2)
        local sword = stage.xAvatar:GetPart(4).transform
        assert(stage.avatarTs.localScale == V(0.8, 0.8, 0.8))
        local inRoot = stage.CacheTransform:InverseTransformVector(sword:TransformVector(V(1, 0, 0))).magnitude
        assert(near(inRoot, 1.6), inRoot)
    )");
}

// A Lua function held by a pooled stage would keep the closed screen and what it captured from
// being collected. Counting held functions before and after the release shows whether the
// references were dropped.
TEST_F(Stages, AReleasedStageKeepsNoneOfItsScreensFunctions) {
    RunLua(R"(
        stage = Stage.Get()
        stage.onSceneLoadFinish = function() end
        stage.onPartLoadDone = function() end
        stage.onPosChange = function() end
        stage.effectTemplate = "effect.prefab")");
    // Taken after the callbacks are set, so the release must lower it by exactly three.
    // effectTemplate is a string and does not count here; it is checked separately for being
    // emptied.
    const size_t held = lua().HeldFunctions().size();
    RunLua("Stage.Release(stage)");
    EXPECT_EQ(lua().HeldFunctions().size(), held - 3);
    EXPECT_EQ(Eval<std::string>("stage.effectTemplate"), "");
}

// A part flagged isStaticUI gets an EntityAvatarPartStatic on its model. Emptying sklAssetName and
// sending the same description again removes the part, and the model, still held in `model`, must
// have lost that component, or the next user of the pooled model would inherit the pin.
TEST_F(Stages, APinnedModelLeavesItsPinOnTheStage) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Hero(stage)
        local sword = Part(4, "sword_tpose.prefab", 0, "Bip001 R Hand")
        sword.isStaticUI = true
        stage:SetAvatarInfo(sword, "")
        Settle(stage)
        wait(2)
        local model = stage.xAvatar:GetPart(4).transform
        assert(model:GetComponent(Host.BigWorld.EntityAvatarPartStatic))
        sword.sklAssetName = ""
        stage:SetAvatarInfo(sword, "")
        Settle(stage)
        assert(not model:GetComponent(Host.BigWorld.EntityAvatarPartStatic), "the model goes to the pool unpinned")

        -- Flagged after it loaded: no pin, and clearing does not fail half-way.
        sword.isStaticUI, sword.sklAssetName = false, "sword_tpose.prefab"
        stage:SetAvatarInfo(sword, "")
        Settle(stage)
        stage.xAvatar:GetPart(4).isStaticUI = true
        stage:ClearAvatar()
        assert(stage.xAvatar:GetPart(0).transform == nil)
    )");
}

// The picture is smaller than the screen and off its centre, so the click has to be converted to a
// place within the picture before it can be sent through the stage's camera. The event at (1040,
// 360) is the picture's centre. The camera sits at height 1 without any tilt, and the collider is
// put at height 1, so the ray through the centre meets it.
TEST_F(Stages, AClickOnTheModelInASmallPictureNamesIt) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Settle(stage)
        local image = Screen(stage, 320, 400)
        image.transform.anchoredPosition = Engine.Vector2(400, 0)
        local target = Engine.SceneObject("Target"):AddComponent(Engine.BoxCollider)
        target.transform:SetParent(stage.avatarTs, false)
        target.transform.localPosition = V(0, 1, 0)
        stage.cameraActive = true
        local named
        stage:SetClickAvatar(function(name) named = name end, nil)
        wait()
        local event = Engine.PointerEvent()
        event.position = Engine.Vector2(1280 / 2 + 400, 720 / 2)
        image:GetComponent(XGUI.XTouchClick).onClick(event)
        assert(named == "Target", tostring(named))
    )");
}

// Moves, turns and extends the camera of a scene before the stage is released. `far` is the clip
// distance before the 100 were added. The second stage must receive the very same scene object,
// since a freshly loaded one would have the authored camera anyway and prove nothing about the
// pool.
TEST_F(Stages, AScenePooledByAStageComesBackWithTheCameraAsAuthored) {
    PlayLua(R"(
        local first = Stage.Get()
        first.sceneAssetName = "show_10.prefab"
        Settle(first)
        local scene, camera = first.SceneSceneObject, first.uiCamera
        camera.transform.localPosition, camera.transform.localEulerAngles = V(1, 2, 3), V(10, 20, 0)
        camera.farClipPlane = camera.farClipPlane + 100
        local far = camera.farClipPlane - 100
        Stage.Release(first)
        local second = Stage.Get()
        second.sceneAssetName = "show_10.prefab"
        Settle(second)
        assert(second.SceneSceneObject == scene, "taken from the pool")
        assert(camera.transform.localPosition == V(0, 1, -3.5) and camera.transform.localEulerAngles == V(0, 0, 0))
        assert(camera.farClipPlane == far)
    )");
}

// While the delay runs, the picture's raycastTarget is off, and there are three ways out to cover:
// another picture takes its place, the stage is released, or the time runs out. Missing one of
// them would leave a picture on the screen that ignores touches for good. The delay of 2 seconds
// is long enough to be still running at the first two.
TEST_F(Stages, AnInputDelayAlwaysGivesItsImageBackItsTouches) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Settle(stage)
        stage.DelayRotateSecond = 2
        local first = Screen(stage, 100, 100)
        assert(not first.raycastTarget, "muted while the delay runs")
        local second = Screen(stage, 100, 100)
        assert(first.raycastTarget and not second.raycastTarget, "a replaced image is freed, not the new one")
        Stage.Release(stage)
        assert(second.raycastTarget, "and so is the image of a released stage")

        stage = Stage.Get()
        stage.DelayRotateSecond = 1
        local third = Screen(stage, 100, 100)
        assert(not third.raycastTarget)
        wait(60)
        assert(third.raycastTarget, "the delay ends by itself")
    )");
}

// Waits for the sky sprite before switching the camera on, because the background is taken from
// that image. The camera is activated last, so that the single Step that follows draws its first
// frame.
TEST_F(Stages, ACharacterOnItsDisplayScene) {
    PlayLua(R"(
        local stage = Stage.Get()
        stage.sceneAssetName = "show_10.prefab"
        Hero(stage)
        Settle(stage)
        local image = Screen(stage, 512, 512)
        local sky = Engine.SceneObject("Sky"):AddComponent(XGUI.XImage)
        sky.transform:SetParent(root, false)
        sky.transform.anchoredPosition = Engine.Vector2(-560, 300)
        stage.backgroundXImage = sky
        sky.spriteAssetName = "sky.png"
        repeat wait() until sky.sprite
        stage.useMirror = true
        stage:UpdateWater()
        stage.cameraActive = true
    )");
    Step();
    SaveScreenshot("stage-character");
    // The picture covers x 384 to 896 and y 104 to 616, so the points read here lie inside it. The
    // Sky image itself sits around (80, 660), outside the picture; blue at (640, 560) must
    // therefore come from the background within the scene.
    const Color32 chest = ScreenPixel(640, 370);
    EXPECT_GT(chest.r, chest.b + 30) << "the first frame after cameraActive shows the character";
    const Color32 sky = ScreenPixel(640, 560), water = ScreenPixel(420, 295);
    EXPECT_GT(sky.b, sky.r + 100) << "the background from the image";
    EXPECT_GT(water.b, 60) << "the pond";
    // `stage` was local to the chunk above, so it is fetched again from the list of live stages.
    // With the water off, the same pixel must differ from the value read before.
    RunLua("stage = Stage.s_XGUIAvatars[0] stage.useWater = false stage:UpdateWater()");
    Step();
    SaveScreenshot("stage-character-dry");
    EXPECT_FALSE(Near(ScreenPixel(420, 295), water, 10)) << "no reflection";
}

// These stages line up along x at y = -1000, away from the single stages that stack from y = 0.
// The second one has no scene and takes no room: c stands 104 to the right of a, whose box is 4
// wide, and moves to the row's start at -5000 as soon as a is gone, although b was taken before
// it.
TEST_F(Stages, MultiModelStagesStandInARowOfTheirOwn) {
    PlayLua(R"(
        local a, b, c = Multi.Get(), Multi.Get(), Multi.Get()
        a.sceneAssetName, c.sceneAssetName = "show_10.prefab", "wide_6.prefab"
        SettleMulti(a) SettleMulti(c)
        assert(a.transform.position == V(-5000, -1000, 0) and c.transform.position == V(-4896, -1000, 0),
            tostring(c.transform.position))
        assert(a.transform.parent.name == "XGUIMultiAvatar")
        local single = Stage.Get()
        single.sceneAssetName = "show_10.prefab"
        Settle(single)
        assert(single.CacheTransform.position == V(-5000, 0, 0), "the two kinds keep apart")
        Multi.Release(a)
        assert(c.transform.position == V(-5000, -1000, 0))
        Multi.Release(a)
        local again, fresh = Multi.Get(), Multi.Get()
        assert(again == a and fresh ~= a, "released twice, handed out once")
    )");
}

// Triggering an animation or asking for a combination must not create a slot as a side effect,
// while setting a transform or part info does. A scale of -999 on each axis means unset and leaves
// 1. The slot released as number 7 returns as number 5 and must report "5:0", its new index and
// the body's part type. ClearAllAvatar and ReleaseAllAvatar run after that release, so they meet a
// slot already given back. SettleMulti has no count here, hence the separate loop on slot 5.
TEST_F(Stages, SlotsAreMadeByTheCallsThatSayItAndReportTheirIndex) {
    PlayLua(R"(
        local stage = Multi.Get()
        stage.sceneAssetName = "show_10.prefab"
        SettleMulti(stage)
        stage:SetAvatarAnimTrigger(3, Engine.Animator.Hash("standTrigger"), 1)
        assert(Slot.s_XGUIPureAvatars.Count == 0 and not stage:GetAvatarCombination(3), "no slot for an unused index")
        stage:SetAvatarTransform(7, V(1, 0, 0), V(0, 90, 0), V(-999, -999, -999))
        local seven = stage:GetPureAvatar(7)
        assert(seven.transform.name == "PureAvatar-7" and seven.xGUIMultiAvatar == stage)
        assert(seven.transform.localPosition == V(1, 0, 0) and seven.transform.localScale == V(1, 1, 1))
        assert(seven.pivotTs.name == "Pivot" and seven.xAvatar.transform == seven.pivotTs)

        local reports = {}
        stage.onAvatarPartLoadDone = function(index, partType) reports[#reports + 1] = index .. ":" .. partType end
        Slot.Release(seven)
        stage:ClearAllAvatar()
        stage:ReleaseAllAvatar()
        stage:SetPureAvatarInfo(Body(), 5)
        assert(stage:GetPureAvatar(5) == seven, "the slot came back from the pool")
        SettleMulti(stage)
        repeat coroutine.yield() until stage:GetPureAvatar(5).xAvatar.loadRoutine == nil and #reports > 0
        assert(reports[1] == "5:0", reports[1])
        assert(stage:GetPureAvatar(5).transform.parent == stage.transform)
    )");
}

// Slot.Get is called directly with a parent and the index 2, so there is no multi stage to pass
// the completion to. The callback has to receive that index, and the animator lookup must work
// without an owner.
TEST_F(Stages, ASlotWithoutAStageStillCompletesItsParts) {
    PlayLua(R"(
        local loose = Slot.Get(root, 2)
        local done
        loose.onPartLoadDone = function(index, partType) done = index end
        loose:SetAvatarInfo(Body())
        repeat coroutine.yield() until not loose.xAvatar.loadRoutine
        assert(done == 2, "a slot without a stage completes all the same")
        assert(loose:Anim_GetAnimator(0, true), "and registers its animators")
    )");
}

// At 1280 by 800 a multi stage extends its camera's far plane by 100. The scene goes through the
// pool between rounds, so an adaptation that was not undone would add up: far + 200 in the second
// round, far + 300 in the third. The single stage afterwards must find the plain distance and the
// authored camera position.
TEST_F(Stages, AnAdaptedSceneIsAdaptedOnceEachTime) {
    RunLua("Engine.Screen.SetResolution(1280, 800)");
    PlayLua(R"(
        assert(Host.UIAdpat.IsCanAdpScale)
        local far, position
        for round = 1, 3 do
            local stage = Multi.Get()
            stage.cameraActive = true
            stage.sceneAssetName = "show_10.prefab"
            SettleMulti(stage)
            far = far or stage.uiCamera.farClipPlane - 100
            position = position or stage.uiCamera.transform.localPosition
            assert(stage.uiCamera.farClipPlane == far + 100, round .. ": " .. stage.uiCamera.farClipPlane)
            Multi.Release(stage)
        end
        local single = Stage.Get()
        single.sceneAssetName = "show_10.prefab"
        Settle(single)
        assert(single.uiCamera.farClipPlane == far and single.uiCamera.transform.localPosition == V(0, 1, -3.5))
    )");
}

// Same reasoning as for single stages, with the two callbacks that a multi stage was given here;
// the held count must fall by both of them.
TEST_F(Stages, AReleasedMultiStageKeepsNoneOfItsScreensFunctions) {
    RunLua(R"(
        stage = Multi.Get()
        stage.onSceneLoadFinish = function() end
        stage.onAvatarPartLoadDone = function() end)");
    const size_t held = lua().HeldFunctions().size();
    RunLua("Multi.Release(stage)");
    EXPECT_EQ(lua().HeldFunctions().size(), held - 2);
}

// Both kinds of stage are live at once, each with its own picture, to show that neither camera
// picks up the other's models. The loop fills slots 0 to 2 at x = -1.2, 0 and 1.2, so body_blue is
// in the middle. SettleMulti gets 3 so that the test waits for the models as well as the scene.
TEST_F(Stages, ThreeCharactersBesideAnOpenCharacterScreen) {
    PlayLua(R"(
        local single = Stage.Get()
        single.sceneAssetName = "show_10.prefab"
        Hero(single)
        Settle(single)
        local left = Screen(single, 400, 500)
        left.transform.anchoredPosition = Engine.Vector2(-420, 0)
        single.cameraActive = true

        local team = Multi.Get()
        team.sceneAssetName = "wide_6.prefab"
        for i, skin in ipairs({"body_red.prefab", "body_blue.prefab", "body_fur.prefab"}) do
            team:SetPureAvatarInfo(Body(skin), i - 1)
            team:SetAvatarTransform(i - 1, V((i - 2) * 1.2, 0, 0), V(0, 180, 0), V(-999, -999, -999))
        end
        SettleMulti(team, 3)
        local right = Screen(team, 600, 500)
        right.transform.anchoredPosition = Engine.Vector2(250, 0)
        team.cameraActive = true
    )");
    Step();
    SaveScreenshot("stage-team-beside-character");
    // Red minus blue, negative for a blue pixel. The left picture spans x 20 to 420: its centre at
    // 220 must show the red body, while x = 70 is beside the character, where a red reading would
    // mean a member of the team had slipped in.
    const auto redness = [](Color32 c) { return int(c.r) - int(c.b); };
    EXPECT_GT(redness(ScreenPixel(640 - 420, 370)), 30) << "the single stage shows its character";
    EXPECT_LT(redness(ScreenPixel(640 - 420 - 150, 370)), 30) << "and none of the team";
    EXPECT_GT(ScreenPixel(640 + 250, 370).b, ScreenPixel(640 + 250, 370).r) << "the team's middle one is blue";
}

// A node's model is drawn straight into the canvas, without a texture, so its place among the
// layers depends on sorting orders: the canvas has 10 and the node 5, which gives 15, under the
// cover's 30. The holder's scale of 150 turns model units into canvas units. Queues 2450 and 3000
// become 3001 and 3002 while 3100 stays; UpdatePartsOrder runs twice because a second pass must
// not shift them further. `node` is global for the chunk after the screenshot.
TEST_F(Stages, ANodeDrawsItsCharacterAboveItsCanvas) {
    PlayLua(R"(
        local canvas = root:GetComponentInParent(Engine.Canvas)
        local eye = Engine.SceneObject("GUICamera")
        eye.tag = "GUICamera"
        local camera = eye:AddComponent(Engine.Camera)
        camera.orthographic, camera.depth = true, 2
        canvas.renderMode, canvas.worldCamera = Engine.CanvasMode.Camera, camera
        canvas.sortingOrder = 10
        local backdrop = Engine.SceneObject("Backdrop"):AddComponent(Engine.Image)
        backdrop.transform:SetParent(root, false)
        backdrop.transform.sizeDelta, backdrop.color = Engine.Vector2(500, 500), Engine.Color(0, 0.6, 0, 1)
        local holder = Engine.SceneObject("Node")
        holder.transform:SetParent(root, false)
        holder.transform.localScale = V(150, 150, 150)
        -- Behind the plane of the canvas, so that the higher layer is not hidden by the model's depth.
        holder.transform.localPosition = V(0, -250, 100)
        holder:AddComponent(XGUI.XGUINodeAvatar)
        node = XGUI.XGUINodeAvatar.Get(holder)
        node.sortingOrder = 5
        local loaded = 0
        node.onBodyLoadDone = function() loaded = loaded + 1 end
        node:SetAvatarInfo(Body(), "")
        repeat coroutine.yield() until loaded == 1 and not node.xAvatar.loadRoutine
        local body = node.xAvatar:GetPart(0)
        assert(body.bodySkinnedMeshRenderer.sortingOrder == 15 and body.transform.sceneObject.layer == Engine.Layers.Find("UIModel"))
        local renderers = {body.bodySkinnedMeshRenderer, body.hairSkinnedMeshRenderer, body.faceSkinnedMeshRenderer}
        for i, queue in ipairs({2450, 3000, 3100}) do renderers[i].sharedMaterial.renderQueue = queue end
        node:UpdatePartsOrder()
        node:UpdatePartsOrder()
        local queues = {}
        for i, renderer in ipairs(renderers) do queues[i] = renderer.sharedMaterial.renderQueue end
        assert(table.concat(queues, " ") == "3001 3002 3100", table.concat(queues, " "))

        -- A higher layer over the model.
        local cover = Engine.SceneObject("Cover"):AddComponent(Engine.Canvas)
        cover.transform:SetParent(root, false)
        cover.overrideSorting, cover.sortingOrder = true, 30
        local top = cover.sceneObject:AddComponent(Engine.Image)
        cover.transform.sizeDelta, top.color = Engine.Vector2(50, 700), Engine.Color(1, 1, 1, 1)
    )");
    Step();
    SaveScreenshot("stage-node-over-image");
    // The cover is 50 wide around x = 640, from 615 to 665. So 602 lies just beside it on the
    // character, 640 under it, and 440 on the green backdrop, which begins at 390, clear of the
    // model.
    const Color32 over = ScreenPixel(640 - 38, 270), under = ScreenPixel(640, 270),
                  beside = ScreenPixel(640 - 200, 270);
    EXPECT_GT(over.r, over.g) << "the character covers the image";
    EXPECT_TRUE(Near(under, {255, 255, 255, 255}, 8)) << "and the higher layer covers the character";
    EXPECT_GT(beside.g, beside.r + 50) << "the image shows beside it";

    // Asking for the node again after clearing must reuse its XAvatar child and not add a second.
    // Animation names are numbered from 1, and an index outside the list, such as 0 or 3 with two
    // names, gives an empty string.
    PlayLua(R"(
        node:ClearAvatar()
        local body = node.xAvatar:GetPart(0)
        assert(body.transform == nil)
        node = XGUI.XGUINodeAvatar.Get(node.sceneObject)
        local roots = 0
        for i = 0, node.transform.childCount - 1 do
            if node.transform:GetChild(i).name == "XAvatar" then roots = roots + 1 end
        end
        assert(roots == 1, roots)
        node:SetAnimations({"wave", "bow"})
        assert(node:GetAnimations(1) == "wave" and node:GetAnimations(0) == "" and node:GetAnimations(3) == "")
    )");
}

// With no canvas above it there is no order to add, so the model gets the node's 5 as it is, and
// the missing canvas must not stop loading or clearing. The loop waits for the model's transform
// as well as the routine, since the renderer is read right after.
TEST_F(Stages, ANodeOutsideAnyCanvasSortsByItsOwnOrder) {
    PlayLua(R"(
        local holder = Engine.SceneObject("Loose")
        holder:AddComponent(XGUI.XGUINodeAvatar)
        local node = XGUI.XGUINodeAvatar.Get(holder)
        node.sortingOrder = 5
        node:SetAvatarInfo(Body(), "")
        repeat coroutine.yield() until node.xAvatar:GetPart(0).transform and not node.xAvatar.loadRoutine
        local order = node.xAvatar:GetPart(0).bodySkinnedMeshRenderer.sortingOrder
        assert(node.canvas == nil and order == 5, tostring(node.canvas) .. " " .. order)
        assert(node:Anim_IsAnimationClipExist(0, "stand") and not node:Anim_IsAnimationClipExist(0, "fly"))
        node:ClearAvatar()
        assert(node.xAvatar:GetPart(0).transform == nil)
    )");
}

} // namespace
