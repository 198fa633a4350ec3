/*
 * Opens a 3D map behind the interface, hangs two head-up displays on points of it, and judges the
 * result by counting coloured pixels on the screen. The fixture registers the assets and leaves
 * the map component and a count of finished loads in the Lua globals `map` and `loads`, which the
 * test's scripts share. While the map is open, its camera occupies slot 2 of `Manager.camerasHUD`;
 * closing it clears the slot and destroys the anchors of the displays.
 */
#include "engine/render/Picture.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Color32;

// These two must equal the colours in the assets, #286E3C and #FFDC00, or the pixel counts find
// nothing. The ground's unlit shader keeps its colour free of lighting.
constexpr Color32 kGround{40, 110, 60, 255};
constexpr Color32 kMarker{255, 220, 0, 255};

/// Green ground about the map's middle, which its first view looks down on, and the child that its camera follows.
constexpr const char* kMap = R"({"children": [{"name": "Scene"},
    {"name": "Ground", "scale": [80, 1, 80], "components": {"MeshFilter": {"sharedMesh": "builtin:Cube.mesh"},
        "MeshRenderer": {"sharedMaterials": ["Ground.mat"]}, "BoxCollider": {}}}]})";
constexpr const char* kMarkerPlate = R"({"rect": {"size": [300, 120]}, "components": {"Image": {"color": "#FFDC00"}}})";

class MapHuds : public Testing::WithWorld<Testing::WithInterface<Testing::RenderFixture>> {
protected:
    MapHuds() {
        // The prefab names its material relative to its own folder, so `Ground.mat` has to lie
        // beside it under `scenes/`.
        UseAssets({{"scenes/ui_ditu.prefab", kMap},
                   {"scenes/Ground.mat", R"({"shader": "Engine/Unlit", "properties": {"_Color": "#286E3C"}})"},
                   {"hud/Marker.prefab", kMarkerPlate}});
        PlayLua(R"(
            local gui = Engine.SceneObject("Interface"):AddComponent(Host.XGUIManager)
            gui:Initialize()
            frames(5)
            Manager.headHudContainer = gui.root3dX
            local surface = gui:LuaInitLayer(0, "Map", 1).transform
            map = Engine.Templates.FromJson('{"rect": "stretch", "components": {"RawImage": {"color": "#00000000"},'
                .. '"XTouchDrag": {}, "XTouchClick": {}, "X3DMapBackGround": {}}}'):Instantiate(surface)
                :GetComponent(XGUI.X3DMapBackGround)
            loads = 0
            map.loadFinish = function() loads = loads + 1 end)");
    }
};

TEST_F(MapHuds, TheMapLendsItsCameraToHeadUpDisplaysUntilItCloses) {
    // Closing before the load has finished must cancel it: once the loads are through,
    // `loadFinish` has not been called, no map object is left and slot 2 is empty.
    RunLua("map:Open() map:Close()");
    FinishLoads();
    Step(2);
    RunLua(R"(
        assert(loads == 0 and Engine.SceneObject.Find("X3DMapRenderer").transform.childCount == 0)
        assert(Manager.camerasHUD[2] == nil, "slot 2 stays empty")
        map:Open())");
    FinishLoads();
    // Targets count from 0 and displays from 81, so display 81 hangs on target 0. The binding
    // takes the display's number before the 4, the reverse of the order in the create and get
    // calls.
    PlayLua(R"(
        assert(loads == 1 and Manager.camerasHUD[2] == map.mmo_camera.mcamera)
        for i, place in ipairs({Vector3(-6, 3, 14), Vector3(12, 3, 26)}) do
            local hud = Manager.HUD_CreateSceneHUDObject(4, 80 + i, "Marker.prefab", -1, 2)
            map:SetHudTargetPos(place.x, place.y, place.z, i - 1)
            map:SetHudTargetBinding(80 + i, 4, i - 1)
        end
        seconds(1)
        for i = 1, 2 do Manager.HUD_GetSceneHUDObject(4, 80 + i):SetScale(0.3) end
        seconds(1))");
    Testing::SaveScreenshot("map-backdrop");
    const Engine::Picture picture = Testing::ScreenPicture();
    int ground = 0, markers = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            ground += Testing::Near(picture.At(x, y), kGround, 8) ? 1 : 0;
            markers += Testing::Near(picture.At(x, y), kMarker, 8) ? 1 : 0;
        }
    EXPECT_GT(ground, picture.width * picture.height / 4) << "the map fills the screen";
    EXPECT_GT(markers, 400) << "both displays show";
    // The map stands 50000 away from the origin along x and z, but not in height: (-6, 3, 14)
    // becomes (49994, 3, 50014). The script holds the anchor in a local so that it can still ask
    // about it after the close.
    PlayLua(R"(
        local anchor = Manager.HUD_GetSceneHUDObject(4, 81).target
        assert(anchor.name == "map_hud_0" and anchor.position == Vector3(49994, 3, 50014))
        map:Close()
        frames(1)
        assert(Manager.camerasHUD[2] == nil and not Host.IsAlive(anchor)))");
}

} // namespace
