/*
 * Tests loaders that share one manager, which shows a single fake scene at a time. A loader asks
 * with GetMirrorScence and gets the scene through a callback; PushMirrorScence puts it away again.
 * Since the manager is shared, requests from different loaders affect each other, and most tests
 * turn on the order of request, end of load and putting away. The others cover a scrolling video
 * backdrop, the ambient light and the grouping of scene objects.
 */
#include "engine/render/RenderSettings.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// Two fake scenes, the first with the video display of a video backdrop and a camera of its own.
class FakeScenes : public InterfaceFixture {
public:
    FakeScenes() {
        UseAssets({{"scenes/Fake_A.prefab", R"({"children": [{"name": "GameObject", "children": [{"name": "Canvas",
                        "children": [{"name": "Video"}]}]}, {"name": "Camera", "components": {"Camera": {}}}]})"},
                   {"scenes/Fake_B.prefab", R"({"name": "B"})"}});
        // A and A2 name the same asset and B another, so the tests can tell sharing from
        // replacing.
        Show(R"({"children": [{"name": "A", "components": {"XFakeSceneLoader": {"m_AssetName": "Fake_A.prefab"}}},
            {"name": "A2", "components": {"XFakeSceneLoader": {"m_AssetName": "Fake_A.prefab"}}},
            {"name": "B", "components": {"XFakeSceneLoader": {"m_AssetName": "Fake_B.prefab"}}}]})");
        // The function show stores the scene under a name when the callback runs. A nil entry in
        // shown therefore means that the callback has not been called.
        RunLua(R"(
            Fake = Host.XFakeManager
            local function loader(name) return root:Find(name):GetComponent(Host.XFakeSceneLoader) end
            a, a2, b = loader("A"), loader("A2"), loader("B")
            shown = {}
            function show(screen, name) screen:GetMirrorScence(function(scene) shown[name] = scene end) end)");
    }
};

// Putting a scene away only hides it, so A2 gets the same instance back at once. A request for
// another name drops the instance immediately, before the new scene has loaded, so for a while
// there is none.
TEST_F(FakeScenes, ScreensOfOneNameShareTheInstanceAndAnotherNameReplacesIt) {
    RunLua("show(a, 'a')");
    FinishLoads();
    RunLua(R"(
        local scene = shown.a
        assert(scene and scene.activeSelf and scene.transform.parent == Fake.Instance.transform)
        a:PushMirrorScence()
        assert(not scene.activeSelf and Fake.isGuanbi)
        show(a2, "a2")
        assert(shown.a2 == scene and scene.activeSelf and not Fake.isGuanbi, "shown at once, without a load")
        show(b, "b")
        assert(not Host.IsAlive(Fake.Instance.FakeScene) or Fake.Instance.FakeScene == nil)
        assert(shown.b == nil and Fake.Instance.FakeSceneName == "Fake_B.prefab"))");
    FinishLoads();
    Step();
    RunLua(R"(
        assert(shown.b and shown.b.transform.childCount == 0 and shown.b.activeSelf)
        assert(not Host.IsAlive(shown.a), "the first scene went back to the asset system"))");
}

// Both requests are made before any load ends. The result for A is out of date when it arrives and
// must not reach its callback, but the separate listener on the same asset has to be called, so
// the manager may not cancel the load or clear its listeners.
TEST_F(FakeScenes, TheLastRequestWinsAndOtherListenersOfItsLoadStillRun) {
    RunLua(R"(
        show(a, "a")
        heard = 0
        Host.AssetManagement.AssetUtility.LoadAsset("Fake_A.prefab", Engine.SceneObject).onComplete:Add(
            function() heard = heard + 1 end)
        show(b, "b"))");
    FinishLoads();
    Step();
    RunLua(R"(
        assert(heard == 1 and shown.a == nil and shown.b and shown.b == Fake.Instance.FakeScene)
        assert(Fake.Instance.FakeSceneName == "Fake_B.prefab" and shown.b.transform:Find("Camera") == nil))");
}

// The scene is put away while still loading, so the finished load must neither call back nor leave
// an instance in the manager.
TEST_F(FakeScenes, ALoadThatEndsAfterThePutAwayIsDiscarded) {
    RunLua("show(a, 'a') a:PushMirrorScence()");
    FinishLoads();
    Step(3);
    RunLua("assert(shown.a == nil and Fake.Instance.FakeScene == nil)");
}

TEST_F(FakeScenes, AVideoBackdropScrollsAtHalfItsSpeedAndRefreshesOncePerStart) {
    RunLua(R"(
        a.m_IsXiuLian, a.m_IsTianQi, a.isMoveScence, a.Speed = true, true, true, 100
        refreshes = 0
        a.onRefreshEvent = function(point) refreshes = refreshes + 1 end
        show(a, "a"))");
    FinishLoads();
    // The counter is set to 0 again just before StartMoveX, so that refreshes made while the scene
    // was being shown are left out.
    RunLua(R"(
        local player = a.m_XVieoPlayer
        assert(player and player.fileName == "ui_xl02.mp4" and player.isLoop and not player.displayUI.noDefaultDisplay)
        assert(a.m_Camera and a.m_Camera:GetComponent(Host.CameraFakeEnvControll))
        assert(a.StopPointX == 9999)
        refreshes = 0
        a:StartMoveX(0, 500))");
    StepSeconds(2);
    // Speed is 100 but counts half, so two seconds bring 100 x 2 / 2 = 100.
    EXPECT_NEAR(Eval<float>("a.PointX"), 100, 2);
    // At 50 per second, 0.4 seconds add 20: 990 + 20 = 1010, which wraps to 10.
    RunLua("a.PointX = 990");
    StepSeconds(0.4);
    EXPECT_NEAR(Eval<float>("a.PointX"), 10, 2) << "it wraps modulo the length";
    // Each run goes from 490 to about 520 and passes the 500 given to StartMoveX. Passing it again
    // without a new start must not refresh again.
    RunLua("a.PointX = 490");
    StepSeconds(0.6);
    RunLua("a.PointX = 490");
    StepSeconds(0.6);
    EXPECT_EQ(Eval<int>("refreshes"), 1);
    // A new start makes the refresh available once more, so the count goes to 2.
    RunLua("a:StartMoveX(0, 500) a.PointX = 490");
    StepSeconds(0.6);
    EXPECT_EQ(Eval<int>("refreshes"), 2);
}

// LightDown saves the light it finds and has a single place for it. One call and a revert give
// back 0.5; a second call overwrites the saved value, so the revert can no longer restore it.
TEST_F(FakeScenes, TheLightGoesDownAndComesBackAsSaved) {
    RenderSettings::set_ambientLight(Color(0.5f, 0.5f, 0.5f));
    RunLua("a:LightDown() a:LightRevert()");
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.5f, 0.5f, 0.5f));
    RunLua("a:LightDown() a:LightDown() a:LightRevert()");
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0, 0, 0, 0)) << "the second call saved black";
}

// The group Move_Objects already exists among the children while Load_Objects does not, so
// CreateNode has to cope with both. The value of length appears as the x of a node called Length,
// here 250. A component with nothing set raises an error.
TEST_F(FakeScenes, SceneDataSortsItsObjectsUnderTheGroups) {
    const auto data = Build(R"({"components": {"XFakeSceneData": {"ParentSceneObject": ".", "length": 250,
        "Load_Objects": ["Rock"], "Move_Objects": ["Cloud", "Bird"]}},
        "children": [{"name": "Rock"}, {"name": "Cloud"}, {"name": "Bird"}, {"name": "Move_Objects"}]})");
    SetGlobal("data", data);
    RunLua(R"(
        data:GetComponent(Host.XFakeSceneData):CreateNode()
        assert(data:Find("Load_Objects/Rock") and data:Find("Move_Objects/Cloud") and data:Find("Move_Objects/Bird"))
        assert(data:Find("Length").position.x == 250)
        local empty = Engine.SceneObject("Empty"):AddComponent(Host.XFakeSceneData)
        assert(not pcall(empty.CreateNode, empty)))");
}

} // namespace
