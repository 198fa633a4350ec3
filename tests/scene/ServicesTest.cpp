/*
 * Drives the scene services and the game interface from Lua, and compares the results with known
 * geometry, elapsed seconds and asset reference counts. A test registers its assets as pairs of
 * path and text, where one asset names another by file name alone, and then lets a script act on
 * them. Scripts that wait for loads or ramps go through PlayLua because they yield, while those
 * that finish in one go use RunLua. What a script cannot show about itself, such as logged lines,
 * errors and references still held, is checked from C++ afterwards.
 */
#include "core/TimerManager.h"
#include "scene/WeatherManager.h"
#include "script/LuaEnvironment.h"
#include "tests/scene/SceneFixture.h"

namespace {

using namespace Engine;
using ServicesTest = Testing::SceneFixture;

// The expected numbers follow from the boxes below. The floor is centred at 9.5 and one unit
// thick, so its top lies at 10, and it reaches from -20 to 20 in x and z. The wall fills x 4.5 to
// 5.5, y 10 to 14 and z -5 to 5. Moving or resizing a box changes several expectations at once.
TEST_F(ServicesTest, QueriesFindFloorsWallsAndAreasAndTheWeatherStaysOutside) {
    // The third object is a trigger box that covers x and z from -18 to -10 and marks its area
    // Indoor. The weather part of the script puts the focus at its centre and later moves it out
    // to the origin.
    UseAssets({{"weather/cj_xiayu_eff.prefab", "{}"},
               {"townart/Town.navmesh", R"({"source": "Town.scene", "layers": ["Floor", "Wall"]})"},
               {"town/Town.scene", SceneOf(R"(
        {"layer": "Floor", "position": [0, 9.5, 0], "components": {"BoxCollider": {"size": [40, 1, 40]}}},
        {"layer": "Wall", "position": [5, 12, 0], "components": {"BoxCollider": {"size": [1, 4, 10]}}},
        {"position": [-14, 10, -14], "components": {"BoxCollider": {"size": [8, 4, 8], "isTrigger": true},
                                                    "NavigationModifier": {"area": "Indoor"}}})",
                                           R"("NavigationSurface": {"navigationMesh": "Town.navmesh"})")}});
    // At x 20.5, half a unit past the edge, only the call with true finds the floor. The ray along
    // x from 0 meets the wall face at 4.5. PathUnimpeded accepts a goal behind the wall but not x
    // 40, which is off the floor, so it does not test a straight line. A path from x 22 is still
    // found and bends round the wall, while x 30 gives nil. With the focus indoors the effect is
    // only remembered in lastAssetName; it loads once the focus is outside and ChangeCameraEffect
    // is called again.
    PlayLua(R"(
        open("Town.scene")
        local Util = Host.RUdar.Scene.SceneUtil
        near(Util.GetTerrainHeight(0, 0, false), 10)
        near(Util.GetTerrainHeight(0, -5, 0, false), 10)
        near(Util.GetTerrainHeight(0, 7, 0, false), 0)
        near(Util.GetTerrainHeight(20.5, 0, false), 0)
        near(Util.GetTerrainHeight(20.5, 0, true), 10, 0.01)
        near(Util.GetFloorHeight(0, 111, 0), 0)
        near(Util.GetPointHeight(5, 0, 50, "Wall"), 14)
        near(Util.GetSuperFloorHeight(22, 0, 50, "Floor"), 20, 0.01)
        assert(table.concat({Util.GetSuperFloorHeight(30, 7, 50, "Floor")}, " ") == "30.0 0.0 7.0")
        near(Util.WallRaycast(0, 11, 0, 1, 0, 0, 10), 4.5)
        assert(Util.CrashWallTest(0, 11, 0, 1, 0, 0, 10) == 1 and Util.CrashWallTest(0, 11, 0, -1, 0, 0, 10) == 2)
        assert(Util.PathUnimpeded(0, 10, 0, 10, 10, 0) and not Util.PathUnimpeded(0, 10, 0, 40, 10, 0))
        assert(#Util.FindNavMeshPath(Vector3(22, 10, 0), Vector3(0, 10, 0)).corners > 2)
        assert(Util.FindNavMeshPath(Vector3(30, 10, 0), Vector3(0, 10, 0)) == nil)
        near(Util.NavMeshRaycast2(0, 10, 0, 10, 10, 0), 4, 0.5)
        assert(Util.GetPointNavAreaName(0, 10, 0) == "Walkable" and Util.GetPointNavAreaName(0, 30, 0) == "none")
        assert(Util.IsAPointInACamera(camera, Vector3(0, 12, 0)) and not Util.IsAPointInACamera(camera, Vector3(0, 12, -20)))

        local weather, loader = camera:AddComponent(Host.WeatherManager), camera:AddComponent(Host.TemplateLoader)
        local focus = Engine.SceneObject("Focus").transform
        Host.SceneFocus.focusTarget, focus.position = focus, Vector3(-14, 10, -14)
        weather:SetWeather(1)
        weather:ChangeCameraEffect()
        assert(loader.assetName == "" and loader.lastAssetName == "cj_xiayu_eff.prefab")
        focus.position = Vector3(0, 10, 0)
        weather:ChangeCameraEffect()
        while not loader.loadSceneObject do coroutine.yield() end
    )");
}

// Changing the weather must swap the shader keyword at once but move the strengths gradually.
// Wetness starts at 0.1 and is half way to 1 after two seconds: 0.1 + 0.9 / 2 = 0.55. Snow needs
// four seconds for the same rise, and it travels in y while wetness uses x, with the idle one
// resting at 0.01.
TEST_F(ServicesTest, WeatherRampsMaterialsSkyAndBackdrop) {
    // The script reads the exposure from the sky named in the lighting settings and the tint from
    // the renderer at Background/skybox. That object's name and its parent's are therefore part of
    // the test's input.
    UseAssets({{"townart/Sky.mat", R"({"shader": "Engine/Sky"})"},
               {"townart/Far.mat", R"({"shader": "X_Shader/B_Scene/Backdrop"})"},
               {"town/Town.scene", SceneOf(R"({"name": "Background", "children": [
                    {"name": "skybox", "components": {"MeshRenderer": {"sharedMaterials": ["Far.mat"]}}}]})",
                                           R"("SceneLighting": {"settings": {"skybox": "Sky.mat"}})")}});
    // The first ChangeWeather comes before a WeatherManager exists and must simply return. The
    // backdrop is read through sharedMaterial, so the ramp has to write to that same material for
    // the tint to be seen falling to 0.3. When snow follows, the exposure is back at 0.7
    // immediately and does not ramp from 0.432.
    PlayLua(R"(
        local game, Shader = Host.XSInterface.gameInterface, Engine.Shader
        game:ChangeWeather(1, 1)                              -- no manager yet
        camera:AddComponent(Host.WeatherManager)
        local backdrop = open("Town.scene"):FindObject(Engine.Renderer, "Background/skybox").sharedMaterial
        local function strengths() return Shader.globals:GetVector("rudar_weatherParams") end
        local function exposure() return Engine.RenderSettings.skybox:GetFloat("_Exposure") end

        game:ChangeWeather(1, -1)
        assert(Shader.IsKeywordEnabled("_WEATHER_WETNESS"))
        near(strengths().x, 0.1)
        seconds(2)
        near(strengths().x, 0.55, 0.01) near(strengths().y, 0.01) near(backdrop:GetColor("_TintColor").r, 0.48)
        seconds(19)
        near(strengths().x, 1) near(exposure(), 0.432) near(backdrop:GetColor("_TintColor").r, 0.3)

        game:ChangeWeather(2, 2)
        assert(Shader.IsKeywordEnabled("_WEATHER_SNOW") and not Shader.IsKeywordEnabled("_WEATHER_WETNESS"))
        near(exposure(), 0.7)
        seconds(4)
        near(strengths().x, 0.01) near(strengths().y, 0.55, 0.01)
    )");
}

// The three names stand for three cases: the body has a name but no template and must be loaded,
// the hair already has a template, and the face names an asset that is not registered. The
// callback must still come, and exactly once.
TEST_F(ServicesTest, AStoryPartLoadsWhatItLacksAndCallsBackDespiteFailures) {
    UseAssets({{"hero/Body.prefab", "{}"}, {"hero/Hair.prefab", "{}"}});
    const auto part = New<XSInterface::PartInfo>();
    part->bodyAssetName = "Body.prefab";
    part->hairAssetName = "Hair.prefab";
    // Hair.prefab is registered too, so a needless load of it would succeed and show up as a
    // second entry in the outstanding references below.
    part->hairAssetTemplate = SceneObject::CreateTemplate("Given");
    part->faceAssetName = "Lost.prefab";
    // The callback shares ownership of the counter. A failed ASSERT leaves the test body early,
    // and the routine may still hold the callback then, so a reference to a local variable could
    // dangle.
    const auto calls = std::make_shared<int>();
    TimerManager::AddRoutine(XSInterface::gameInterface->LoadStoryPartRoutine(part, [calls](auto) { ++*calls; }));
    ASSERT_TRUE(StepUntil([&] { return *calls == 1; }));
    EXPECT_TRUE(part->bodyAssetTemplate && !part->faceAssetTemplate);
    EXPECT_THAT(OutstandingReferences(), testing::ElementsAre("Body.prefab x1"));
    TakeError("Lost.prefab");
}

// Calls from a story into the scripts have to cope with a missing player, a missing function and a
// function that raises, and the script carries on after each one. An event name absent from
// EventDefine is different: it raises to the caller, which the pcall at the end expects.
TEST_F(ServicesTest, StoriesReachTheScriptsAndSurviveTheirFailures) {
    UseAssets({{"scripts/game/main.lua", ""}});
    SceneObject::Create("Host")->AddComponent<LuaEnvironment>();
    // The last argument of CallEntityFunction chooses the receiver: true means centity, false
    // means localPlayer itself, which has no Turn here. The result "0 90.0" also shows that an
    // integer and a float keep their kinds on the way through the host. FINISH is looked up in
    // EventDefine, so the dispatcher receives 12, and the action code -1 arrives inside the
    // message.
    RunLua(R"(
        local game = Host.XSInterface.gameInterface
        game:CallEntityFunction("Turn", {}, true)
        local entity = {Break = function() error("broken") end}
        function entity:Turn(x, y) self.turned = x .. " " .. y end
        FightRoleData = {localPlayer = {centity = entity}}
        game:CallEntityFunction("Turn", {0, 90.0}, true)
        game:CallEntityFunction("Turn", {}, false)
        game:CallEntityFunction("Break", {}, true)
        assert(entity.turned == "0 90.0")

        EventDefine = {FINISH = 12}
        game:DoLuaAction(-1, "FINISH")
        Dispatcher = {dispatchEvent = function(id, message) got = id == 12 and message.isCSCall and message.actionCode end}
        game:DoLuaAction(-1, "FINISH")
        assert(got == -1 and not pcall(game.DoLuaAction, game, 1, "UNKNOWN"))
    )");
    EXPECT_TRUE(Logged("FightRoleData.localPlayer.centity null, funName=Turn"));
    EXPECT_TRUE(Logged("FightRoleData.localPlayer:Turn is null"));
    EXPECT_TRUE(Logged("centity:Break  "));
    // This comes from the first DoLuaAction, made while Dispatcher was still nil.
    EXPECT_TRUE(TakeError("ActionModule:dispatchEvent"));
}

// Follows references through the interface: two receivers of one asset get the same object but
// each owns a reference. Those taken on the way by the avatar part must be given back by
// DestroyAsset, Clear and ClearAll, or the count at the end would exceed two.
TEST_F(ServicesTest, StoriesShareLoadsAndAreToldOfTheMainAvatarAndTheInterface) {
    UseAssets({{"hero/Bones.prefab", R"({"name": "Bones"})"}, {"hero/Cape.prefab", "{}"}});
    // Initializing with blank options removes the manifest, and the saved options must be restored
    // before the real loads. In the colour 0x80FF0000 the top byte is alpha, so a is 128 / 255 and
    // r is 1. A second SetAvatarPartMatQuality updates isUI on the existing component and leaves a
    // changed materialAutoQuality alone. The calls on the destroyed object at the end must return
    // without raising.
    PlayLua(R"(
        local game, got = Host.XSInterface.gameInterface, {}
        -- A refused name is told before LoadAsset returns, and once: an empty one, and any before a manifest is there.
        local Assets = Host.AssetManagement.AssetManager.Instance
        local options, refusals = Assets.AssetLoaderOptions, 0
        local function refused(object) assert(object == nil) refusals = refusals + 1 end
        game:LoadAsset("", refused)
        game:LoadAsset("", nil)
        Assets:Initialize(Host.GameLoaderOptions())
        game:LoadAsset("Bones.prefab", refused)
        Assets:Initialize(options)
        assert(refusals == 2)
        coroutine.yield()
        coroutine.yield()
        assert(refusals == 2)
        for _ = 1, 2 do game:LoadAsset("Bones.prefab", function(object) got[#got + 1] = object end) end
        game:LoadAsset("Cape.prefab", nil)
        while #got < 2 do coroutine.yield() end
        assert(got[1] == got[2] and got[1].name == "Bones")
        shared = got[1]

        local avatar = Engine.SceneObject("Me"):AddComponent(Host.XAvatar)
        Host.XAvatar.main = avatar
        local part = avatar:AddPart(1, "Bones.prefab", nil, 0, "")
        while part.doneSkeletonPath ~= "Bones.prefab" do coroutine.yield() end
        local info = game:GetMainAvatarPart(1)
        assert(info.sklTemplate == shared and info.meshTemplate == nil and info.ptype == -1)
        assert(game:GetMainAvatarPart(7) == nil)
        game:DestroyAsset(info.sklTemplate, 0)
        avatar:Clear()
        Host.GopManager.Instance:ClearAll()
        Host.XAvatar.main = nil
        assert(game:GetMainAvatarPart(1) == nil)

        local color = game:GetUintToColor(0x80FF0000)
        assert(color.r == 1 and color.g == 0 and color.b == 0 and math.abs(color.a - 128 / 255) < 1e-6)

        local staged, dead = Engine.SceneObject("Staged"), Engine.SceneObject("Dead")
        game:SetAvatarPartMatQuality(staged, false)
        local quality = staged:GetComponent(Host.XAvatarPartMaterialQuality)
        assert(not quality.isUI and quality.materialAutoQuality and staged:GetComponent(Host.XMaterialComponent))
        quality.materialAutoQuality = false
        game:SetAvatarPartMatQuality(staged, true)
        assert(quality.isUI and not quality.materialAutoQuality)
        game:ChangeTextToMeshText("hello", staged)
        assert(staged:GetComponent(Engine.MeshText).text == "hello")
        local pinched
        game:AddTouchPinch(staged, function(scale) pinched = scale end)
        game:AddTouchDrag(staged, nil)
        game:AddNoDrawingView(staged)
        assert(staged:GetComponent(Host.XGUI.XTouchDrag) and staged:GetComponent(Host.XGUI.XNoDrawingView))
        assert(staged:GetComponent(Host.XGUI.XTouchPinch).onPinch)
        dead:Destroy()
        coroutine.yield()
        game:ChangeTextToMeshText("lost", dead)
        game:AddTouchDrag(dead, nil)
        game:AddTouchPinch(dead, nil)
        game:AddNoDrawingView(dead)
    )");
    // Each receiver holds a reference of its own; a load without a receiver holds none.
    EXPECT_THAT(OutstandingReferences(), testing::ElementsAre("Bones.prefab x2"));
    // Two calls are needed for the one object, one for each receiver's reference.
    RunLua(
        "Host.XSInterface.gameInterface:DestroyAsset(shared, 0) Host.XSInterface.gameInterface:DestroyAsset(shared, 0)");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
    EXPECT_TRUE(TakeError("LoadBundleAsset is IsNullOrEmpty assetName="));
    // Logged by the load that was made while the loader had blank options; the later loads of the
    // same name succeed.
    EXPECT_TRUE(TakeError("资源不存在 assetName=Bones.prefab"));
}

} // namespace
