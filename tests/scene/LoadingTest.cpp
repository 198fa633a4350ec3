/*
 * Exercises the scene loader from Lua: switching, preloading, failed and repeated loads, quality
 * levels, streamed parts and template copies. Most of the work happens in scripts that PlayLua
 * runs over several frames, while the C++ side supplies the assets beforehand and checks logged
 * errors and asset references afterwards. The scripts of a test share one Lua state, so counters
 * and globals carry over from one call to the next. Mode 0 replaces the loaded scenes and mode 1
 * adds to them.
 */
#include "assets/AssetBundleManager.h"
#include "engine/host/Device.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace Engine;
using Testing::HttpTestServer;

// Gives each test the Lua globals completions and errors, which count the loader's two outcome
// events. open() adds its own handler to onComplete and removes it again, so the counter also sees
// every scene that open() loads.
class LoadingTest : public Testing::SceneFixture {
public:
    LoadingTest() {
        // loaded() joins the scene names in the order the engine lists them, so the expected
        // strings depend on load order as well as on content. isShown() needs a record that has a
        // root, which Hill.scene does not get.
        RunLua(R"(
            function loaded()
                local names = {}
                for _, scene in ipairs(Engine.Scenes.GetLoaded()) do names[#names + 1] = scene.name end
                return table.concat(names, " ")
            end
            function isShown(record) return record.sceneRootTransform.sceneObject.activeSelf end
            completions, errors = 0, 0
            XScene.onComplete = function() completions = completions + 1 end
            XScene.onError = function() errors = errors + 1 end
        )");
    }

    // Town and Cave have a root named XScene, which SceneOf writes. Hill has a single root of
    // another name, so it loads and completes but logs a null root.
    const Testing::PackedContent::Sources maps = {
        {"town/Town.scene", SceneOf(R"({"name": "Well"})", R"("XEnvironmentSetting": {})")},
        {"cave/Cave.scene", SceneOf(R"({"name": "Lake"})", R"("XEnvironmentSetting": {})")},
        {"hill/Hill.scene", R"({"objects": [{"name": "Misnamed"}]})"}};
};

TEST_F(LoadingTest, ScenesLoadPreloadSwitchAndUnload) {
    UseAssets(maps);
    // The six completions are Town, the Cave preload, Cave shown, Town again, Cave with mode 0,
    // and Hill. A preload therefore completes once when loaded and again when it is opened. Until
    // then its objects stay hidden, which is why Find does not see Lake.
    PlayLua(R"(
        local progress = record(XScene, "onProgress")
        local town = open("Town.scene")
        assert(progress:take():find("1.0$") and loaded() == "Town" and XScene.activeXScene == town)
        assert(town:FindObject(nil, "Well").name == "Well" and town.environmentSetting and not town.isLoading)

        local cave = open("Cave.scene", 1, XScene.PreLoadScene)
        assert(loaded() == "Town Cave" and XScene.activeXScene == town and not Engine.SceneObject.Find("Lake"))
        open("Cave.scene", 1)
        assert(isShown(cave) and not isShown(town) and cave.environmentSetting == nil)
        assert(XScene.activeLastXScene == town and Engine.Scenes.active.name == "Cave")

        open("Town.scene")
        await(function() return loaded() == "Town" end)
        assert(isShown(town) and cave.isUnload and XScene.activeLastXScene == nil)

        XScene.LoadScene("Cave.scene", 0)
        await(function() return XScene.ContainsScene("Cave.scene") end)
        XScene.LoadScene("Hill.scene", 0)                     -- waits for the cave, and then replaces it
        while completions < 6 do coroutine.yield() end
        assert(loaded() == "Hill")

        XScene.UnLoadAllScene()
        frames(5)
        assert(loaded() == "Empty" and XScene.xScenes.Count == 0 and Engine.SceneObject.Find("EmptyCamera"))
        assert(completions == 6 and errors == 0)
    )");
    // rootCount is 1 because Misnamed is the only object in Hill.scene.
    EXPECT_TRUE(Logged("m_XSceneRoot is null  rootCount = 1"));
}

TEST_F(LoadingTest, ARefusedDownloadFailsOnceAndIsRecoveredWithoutHarmToTheLiveScene) {
    ServeAssets(maps);
    const auto failToLoadTheCave = [&] {
        // The 404 is repeated for every request, so another attempt at the download cannot turn
        // the load into a success.
        assets().server().Inject("/cave.asset", HttpTestServer::Fault::Status(404), HttpTestServer::kAlways);
        // The counters start from zero on each call, so the lambda can run twice. The ten frames
        // after the first error leave time for a second one, or a late completion, to show up.
        PlayLua(R"(
            completions, errors = 0, 0
            XScene.LoadScene("Cave.scene", 1)
            while errors == 0 do coroutine.yield() end
            frames(10)
            assert(errors == 1 and completions == 0)
        )");
        EXPECT_TRUE(TakeError("XScene.OnAssetLoadComplete Error"));
        TakeErrors();
        // Without this the fault would still be in place when ReLoadErrScene asks for the same
        // bundle further down.
        assets().server().ClearFaults();
    };
    PlayLua(R"(open("Town.scene"))");
    failToLoadTheCave();
    // Asking again must load again, and not announce the failed record.
    failToLoadTheCave();
    // The counters continue from the last failed load, at errors 1 and completions 0. Hill makes
    // completions 1 and the recovered Cave makes it 2, with no further error. Town is still listed
    // first, as neither the failures nor the mode 1 loads replaced it.
    PlayLua(R"(
        open("Hill.scene", 1)
        assert(XScene.xScenes["Cave.scene"].sceneRootTransform == nil and completions == 1)
        assert(XScene.ReLoadErrScene("Cave.scene"))
        while completions < 2 do coroutine.yield() end
        frames(10)
        assert(loaded() == "Town Hill Cave" and completions == 2 and errors == 1)
        assert(not XScene.ReLoadErrScene("Moon.scene"))
    )");
    // The failures must not have cost the bundle the reference that keeps it loaded under its scene.
    EXPECT_EQ(AssetManagement::AssetBundleManager::Instance()->GetReferenceCount("cave.asset"), 1);
    // An unknown name makes ReLoadErrScene return false and log this, without raising onError:
    // errors was still 1 above.
    EXPECT_TRUE(TakeError("XScene:ReLoadErrScene not exist  Moon.scene"));
}

TEST_F(LoadingTest, ALoadThatCannotBeginOrIsMadeToFailBlocksNothing) {
    // Runs before UseAssets, so there is no loader yet. The error event comes a frame later and
    // not inside LoadScene, hence the check on both sides of the yield.
    PlayLua(R"(XScene.LoadScene("Town.scene", 0) assert(errors == 0) coroutine.yield() assert(errors == 1))");
    UseAssets(maps);
    // errors is already 1 from the script above, so waiting for 2 means waiting for the failure
    // that testErr forces. The last lines file a record under a key that differs from its
    // assetName; open() must replace it with a proper one.
    PlayLua(R"(
        open("Town.scene")
        XScene.testErr = true
        XScene.LoadScene("Cave.scene", 1)
        while errors < 2 do coroutine.yield() end
        XScene.testErr = false
        open("Cave.scene", 1)
        assert(loaded() == "Town Cave" and completions == 2)

        XScene.xScenes["Hill.scene"] = XScene("Misfiled.scene", 1)
        assert(open("Hill.scene", 1).assetName == "Hill.scene")
    )");
    EXPECT_TRUE(TakeError("no loader for Town.scene"));
    TakeErrors();
}

TEST_F(LoadingTest, ScriptsSetTheThreeFlagsAndTheRequestsFollowThem) {
    UseAssets(maps);
    // The flags are writable from scripts, and each block sets one at an awkward moment. Cave is
    // requested with LoadScene and not open(), because open() would return only after the load,
    // too late to change isPreload on the way.
    PlayLua(R"(
        local town = open("Town.scene")
        -- A record that a script calls loading holds the next request back, until it says otherwise.
        town.isLoading = true
        XScene.LoadScene("Cave.scene", 1)
        frames(5)
        assert(town.isLoading and not XScene.ContainsScene("Cave.scene"))
        town.isLoading = false

        -- One that it calls a preload while it loads is kept hidden as a preload is.
        await(function() return XScene.ContainsScene("Cave.scene") end)
        local cave = XScene.xScenes["Cave.scene"]
        assert(cave.isLoading and not cave.isPreload)
        cave.isPreload = true
        while completions < 2 do coroutine.yield() end
        assert(loaded() == "Town Cave" and XScene.activeXScene == town and not Engine.SceneObject.Find("Lake"))

        -- What a script says of the unload leaves the unloads themselves whole.
        town.isUnload, cave.isUnload = true, true
        XScene.UnLoadAllScene()
        await(function() return XScene.xScenes.Count == 0 end)
        frames(5)
        assert(loaded() == "Empty", loaded())

        -- Nor can it call off a load that has begun: the unload waits for its end.
        XScene.LoadScene("Hill.scene", 1)
        await(function() return XScene.ContainsScene("Hill.scene") end)
        local hill = XScene.xScenes["Hill.scene"]
        assert(hill.isLoading)
        hill.isLoading = false
        XScene.UnLoadAllScene()
        frames(10)
        assert(loaded() == "Empty" and XScene.xScenes.Count == 0 and errors == 0, loaded())
    )");
    // No asset reference may remain, even though Hill's unload was requested in the middle of its
    // load.
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

TEST_F(LoadingTest, ActivationAdaptsTheRootAndQualityIsFollowed) {
    Device::set_systemMemorySize(3072);
    // The file asks for soft shadows, and has neither a ParticleQualityComponent on Effects nor a
    // WaterQuality on Pond. The script expects the load to change the first and add the others.
    UseAssets({{"townart/Hills.terrain", R"({"heights": [0, 0, 0, 1]})"},
               {"town/Town.scene", SceneOf(R"(
        {"name": "Sun", "components": {"Light": {"shadows": "Soft"}}}, {"name": "Effects"},
        {"name": "Pond", "components": {"MeshRenderer": {}, "FullWater": {}}},
        {"name": "Hills", "components": {"Terrain": {"terrainData": "Hills.terrain"}}},
        {"name": "Cameras", "children": [{"name": "Stray", "components": {"Camera": {}}},
                                         {"name": "Off", "components": {"Camera": {"enabled": false}}}]})",
                                           R"("SceneLighting": {"settings": {"sun": "Sun"}}, "XStreamScene": {})")}});
    // levels() joins the terrain shader's detail level, the LOD limit of the first environment
    // shader and the stream level. Lua's pairs has no fixed order, so each expectation must hold
    // whatever level was set before. Once memorySize equals the device's 3072, quality 4 gives
    // stream level 1, where 3 and 5 gave 2.
    PlayLua(R"(
        local town = open("Town.scene")
        assert(town.mainLight.shadows == Engine.LightShadows.None)
        assert(town:FindObject(Host.ParticleQualityComponent, "Effects") and town:FindObject(Host.WaterQuality, "Pond"))
        assert(not town:FindObject(Engine.SceneObject, "Cameras/Stray").activeSelf)
        assert(town:FindObject(Engine.SceneObject, "Cameras/Off").activeSelf)
        local hills = town:FindObject(Engine.Terrain, "Hills")
        assert(hills.heightmapPixelError == 200 and hills.terrainData.baseMapResolution == 16)

        local stream = town:FindObject(Host.XStreamScene, "")
        local function levels()
            return Engine.Shader.Find("X_Shader/B_Scene/terrain01").detailLevel .. " " ..
                   Engine.Shader.Find(Host.XEnvironmentSetting.shadersName[1]).maximumLOD .. " " .. stream.currentLoadLevel
        end
        for level, expected in pairs({[2] = "100 200 1", [3] = "200 300 2", [5] = "300 300 2"}) do
            Host.QualityManager.SetQuality(level)
            assert(levels() == expected, levels())
        end
        town.matQuality.memorySize = 3072
        Host.QualityManager.SetQuality(4)
        assert(levels() == "300 300 1")
        Host.QualityManager.SetCustomQuality(XScene.GLOBAL_SCENE_MAT_QUALITY, 1)
        assert(levels() == "100 200 1")
    )");
    // Stray has an enabled camera, so its object is switched off with an error. Off has a disabled
    // one and is left active.
    EXPECT_TRUE(TakeError("Stray"));
}

TEST_F(LoadingTest, PartsStreamInAsTheCameraTurnsAndLeaveWithTheLevel) {
    Device::set_systemMemorySize(3072);
    const std::string part = R"({"components": {"MeshRenderer": {},
        "XStreamSceneObject": {"infos": [{"renderer": ".", "lightmapIndex": 3}]}}})";
    // North lies ahead of the camera at z = 40 and South behind it at z = -60, so South loads only
    // after the turn. Lost.prefab is not among the sources and comes first in the list, which
    // shows that a missing part does not hold up the next.
    UseAssets({{"north/North.prefab", part},
               {"south/South.prefab", "{}"},
               {"town/Town.scene", SceneOf(R"({"name": "Houses"})", R"("XStreamScene": {"streamObjects": [
        {"assetName": "Lost.prefab", "bounds": {"center": [0, 12, 40], "extents": [2, 2, 2]}},
        {"assetName": "North.prefab", "bounds": {"center": [0, 12, 40], "extents": [2, 2, 2]}, "parentNodeIdx": 0},
        {"assetName": "South.prefab", "bounds": {"center": [0, 12, -60], "extents": [2, 2, 2]}, "loadLevel": "Low"}]})")}});
    // Lua counts streamObjects from 1, so 2 and 3 are North and South. While the stream is
    // disabled South stays unloaded although it is in view. South has loadLevel Low and goes at
    // quality 2, while North survives both the turn and the lower quality.
    PlayLua(R"(
        Host.QualityManager.SetQuality(4)
        local stream = open("Town.scene"):FindObject(Host.XStreamScene, "")
        local north, south = stream.streamObjects[2], stream.streamObjects[3]
        while not north.ssObject do coroutine.yield() end
        frames(20)
        assert(north.ssObject.transform.parent.name == "Houses" and not south.ssObject)
        assert(north.ssObject:GetComponent(Engine.Renderer).lightmapIndex == 3)

        camera.transform.eulerAngles = Vector3(0, 180, 0)
        frames(1)
        stream.enabled = false
        seconds(2)
        assert(not south.ssObject)
        stream.enabled = true
        while not south.ssObject do coroutine.yield() end
        assert(Host.IsAlive(north.ssObject))

        local instance = south.ssObject
        Host.QualityManager.SetQuality(2)
        frames(20)
        assert(not Host.IsAlive(instance) and not south.ssObject and Host.IsAlive(north.ssObject))
        Host.QualityManager.SetQuality(4)
        while not south.ssObject do coroutine.yield() end

        assert(stream.cullingGroup:GetDistance(2) == 3)
        Host.XStreamScene.streamLoadBias = 3
        frames(2)
        assert(stream.cullingGroup:GetDistance(2) == 2)
        XScene.UnLoadAllScene()
        frames(5)
    )");
    // Parts still loaded when the level went must have returned their references as well.
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
    TakeError("Lost.prefab");
}

TEST_F(LoadingTest, TemplateLoadersPlaceCopiesAndGiveTheirTemplatesBack) {
    Device::set_systemMemorySize(1536);
    UseAssets({{"props/Brook.prefab", R"({"position": [1, 2, 3], "components": {"AudioSource": {}}})"}});
    // The loaders are children 0 to 4, all at the root's position (10, 0, 0), and Brook's own
    // position is (1, 2, 3), so the place of a copy tells which rule was used. The template is
    // named both with and without its extension.
    SetGlobal("root", Make(R"({"position": [10, 0, 0], "children": [
        {"components": {"SceneAudioTemplateLoader": {"templateName": "Brook", "maxDistance": 9}}},
        {"components": {"SceneEffectLoad": {"templateName": "Brook.prefab"}}},
        {"components": {"SceneCut": {"assetName": "Brook", "cutType": "LowMemory"}}},
        {"components": {"SceneCut": {"assetName": "Brook", "cutType": "LowMemory", "memorySize": 1536}}},
        {"components": {"SceneEffectLoad": {"templateName": "Brook"}}}]})"));
    Step();
    // Removes the last loader after one frame and before loads are finished. Being last, it leaves
    // the indices of the others unchanged.
    RunLua("root.transform:GetChild(4).sceneObject:DestroyImmediate()");
    FinishLoads();
    // The audio copy sits on its loader at (10, 0, 0). The effect copy keeps its position as a
    // local offset, 10 + 1 = 11, and the SceneCut copy keeps it as a world position. Child 3 has a
    // memorySize equal to the device's 1536 and makes no copy.
    RunLua(R"(
        local function copy(index) return root.transform:GetChild(index):GetChild(0) end
        assert(copy(0).position == Vector3(10, 0, 0) and copy(0):GetComponent(Engine.AudioSource).maxDistance == 9)
        assert(copy(1).position == Vector3(11, 2, 3) and copy(2).position == Vector3(1, 2, 3))
        assert(root.transform:GetChild(3).childCount == 0)
    )");
    // Three references belong to children 0, 1 and 2. Child 3 holds none, and the loader destroyed
    // early has left none behind.
    EXPECT_THAT(OutstandingReferences(), testing::ElementsAre("Brook.prefab x3"));
    RunLua("root:DestroyImmediate()");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

} // namespace
