/*
 * Draws widgets on a main layer and judges them by the colours on the screen. ShowOnLayer
 * registers the shared pictures and the given prefab, opens the layer over a dark background,
 * publishes the instance as the Lua global root and settles its loads. A script then brings the
 * widgets to a certain moment, and pixels at known positions are compared with the background or
 * the sprites.
 */
#include "engine/render/Camera.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// Alert items as the game's look: a dark band with a frame and an icon at its left.
const std::string kItem =
    R"({"rect": {"size": [420, 56]}, "components": {"CanvasGroup": {}, "Image": {"color": "#202840C0"}},
    "children": [
    {"name": "Text", "rect": {"size": [300, 50], "position": [40, 0]}, "components": {"XMeshText": {"fontSize": 30,
        "alignment": "MiddleCenter"}}},
    {"name": "item", "rect": {"position": [-170, 0]}, "children": [
        {"name": "backBoder", "rect": {"size": [52, 52]}, "components": {"XImage": {"autoSetNativeSize": false}}},
        {"name": "icon", "rect": {"size": [40, 40]}, "components": {"XImage": {"autoSetNativeSize": false}}},
        {"name": "imageSequence", "rect": {"size": [40, 40]}, "components": {"XImageSequence": {"groupName": "items",
            "autoSetNativeSize": false}}}]}]})";

class WidgetPixels : public WithInterface<RenderFixture> {
public:
    // Has to run before a script uses root or seconds, as both are set here. The given text
    // becomes Screen.prefab, next to the template and pictures it may name.
    void ShowOnLayer(const std::string& prefab) {
        UseAssets({{"ui/AlertItem.prefab", kItem},
                   {"ui/gold.png",
                    Png({Color32(255, 200, 40), Color32(255, 120, 0), Color32(255, 120, 0), Color32(255, 200, 40)}, 2)},
                   {"ui/frame.png", Png({Color32(90, 160, 255)})},
                   {"ui/star.png", Png({Color32(255, 220, 0)})},
                   {"ui/photo.png", Png({Color::red(), Color::green(), Color::blue(), Color::white()}, 2)},
                   {"ui/noise.png", Png({Color32(20, 0, 0), Color32(200, 0, 0), Color32(90, 0, 0), Color32(250, 0, 0),
                                         Color32(160, 0, 0), Color32(40, 0, 0), Color32(230, 0, 0), Color32(120, 0, 0),
                                         Color32(70, 0, 0)},
                                        3)},
                   {"ui/Screen.prefab", prefab}});
        const Ref<Transform> layer = OpenMainLayer(Color(0.1f, 0.12f, 0.16f, 1));
        SetGlobal("root", Load("Screen.prefab")->Instantiate<SceneObject>(layer)->transform());
        // Frames go by before and after the loads finish, so the widgets can ask for their
        // pictures first and show them afterwards.
        Step(2);
        FinishLoads();
        Step(2);
        RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)");
    }

    /// Counted from the middle of the screen.
    static Color32 At(int x, int y) { return ScreenPixel(640 + x, 360 + y); }
};

TEST_F(WidgetPixels, AlertsInMidRiseAndASideAlertAtItsBounce) {
    RunLua(R"(function ItemCodeToImage(code) return {icon = "gold", backBoder = "frame"} end)");
    ShowOnLayer(R"({"rect": "stretch", "children": [
        {"name": "Column", "rect": {"size": [500, 400], "position": [-330, -150]}, "children": [{"name": "Mask", "rect": "stretch"}],
         "components": {"XGUI.XAlert": {"template": "AlertItem.prefab", "itemMask": "Mask", "startPos": [0, -150, 0],
                                        "offsetPos": [0, 90, 0]}}},
        {"name": "Side", "rect": {"size": [500, 400], "position": [330, -150]}, "children": [{"name": "Mask", "rect": "stretch"}],
         "components": {"XGUI.XSideAlert": {"template": "AlertItem.prefab", "itemMask": "Mask", "startPos": [0, 0, 0],
                                            "offsetPos": [0, 90, 0]}}}]})");
    // The side alert is shown last because its bounce is caught 0.1 s after its start, while the
    // column needs 1.2 s to get its alerts into mid-rise.
    PlayLua(R"(
        local column = root:Find("Column"):GetComponent(XGUI.XAlert)
        column:ShowAlert("金币 +100", false, 5, false)
        column:ShowAlert("Level up", false, 6, false)
        column:ShowAlert("经验 +20", false, 0, false)
        seconds(1.2)
        root:Find("Side"):GetComponent(XGUI.XSideAlert):ShowAlert("Side", Engine.Color.yellow, Engine.Color.red,
            Engine.Color.black, Engine.Color.black)
        seconds(0.1))");
    Step();
    FinishLoads();
    SaveScreenshot("alerts");
    int lit = 0;
    // The column's centre is at -330 and the item node 170 to its left. Both colours of gold.png
    // have red over 200 and blue under 100; the blue frame has not. At 4 pixels a sample, a
    // 40-pixel icon gives about ten hits.
    for (int y = -300; y < 300; y += 4) lit += At(-330 - 170, y).r > 200 && At(-330 - 170, y).b < 100;
    EXPECT_GT(lit, 8) << "gold icons show in the column";
    int wide = 0;
    // At its own width of 420 the band would give 210 samples, 2 pixels apart; more than 260 means
    // over 520 pixels. Blue over 50 tells the band from the background, whose blue is about 41.
    for (int x = 0; x < 640; x += 2) wide += At(x, -150).b > 50 && At(x, -150).r < 80;
    EXPECT_GT(wide, 260) << "the side alert's band is twice its width at the bounce";
}

TEST_F(WidgetPixels, ADissolveAtHalfPowerAndThreeStars) {
    ShowOnLayer(R"({"rect": "stretch", "children": [
        {"name": "Photo", "rect": {"size": [300, 300], "position": [-250, 0]},
         "components": {"XImage": {"spriteAssetName": "photo.png", "autoSetNativeSize": false},
                        "XDissovle": {"sprite": "noise.png", "DissolvEdgeColor": "#FF8000", "EdgeColor": "#FFFF00",
                                      "DissolveFactor1": 0.04, "DissolveFactor2": 0.1, "duration": 2}}},
        {"name": "Stars", "rect": {"size": [400, 100], "position": [250, 0]},
         "components": {"XStarsGroup": {"template": "Star", "starNum": 3, "points": [{"items": ["P/A"]}, {"items": ["P/A", "P/B"]},
             {"items": ["P/A", "P/B", "P/C"]}]}},
         "children": [{"name": "Star", "rect": {"size": [80, 80]}, "components": {"XImage": {"spriteAssetName": "star.png",
             "autoSetNativeSize": false}}},
             {"name": "P", "children": [{"name": "A", "rect": {"position": [-110, 0]}}, {"name": "B", "rect": {"position": [0, 10]}},
                                       {"name": "C", "rect": {"position": [110, 0]}, "rotation": [0, 0, 20]}]}]}]})");
    // Waits for the material's value instead of a time, so the picture is taken just after the
    // power reaches one half.
    PlayLua(R"(
        root:Find("Photo"):GetComponent(XGUI.XDissovle).isOn = true
        repeat coroutine.yield()
        until root:Find("Photo"):GetComponent(Engine.Image).material:GetFloat("_DissolvePower") >= 0.5)");
    Step();
    SaveScreenshot("dissolve-and-stars");
    int cut = 0, kept = 0;
    const Picture screen = ScreenPicture();
    for (int y = -140; y < 140; y += 5)
        for (int x = -390; x < -110; x += 5) {
            // The background is about (25, 31, 41), under all three limits, while the photo's red,
            // green, blue and white each break at least one. Dark samples are therefore places
            // where the photo has dissolved.
            const Color32 pixel = screen.At(640 + x, 360 + y);
            (pixel.r < 40 && pixel.g < 40 && pixel.b < 60 ? cut : kept)++;
        }
    EXPECT_GT(cut, 100);
    EXPECT_GT(kept, 100);
    // Three stars use the third entry of points: A, B and C. B sits 10 higher and C is turned by
    // 20 degrees, but y = 0 still falls inside each 80-pixel star.
    for (int x : {250 - 110, 250, 250 + 110}) EXPECT_TRUE(Near(At(x, 0), Color32(255, 220, 0), 10)) << x;
}

TEST_F(WidgetPixels, ATalkBackdropKeepsItsLastPictureWhileNotUpdated) {
    ShowOnLayer(R"({"rect": "stretch", "children": [{"name": "Backdrop", "rect": {"size": [200, 200]},
                                                     "components": {"RawImage": {}}}]})");
    // A culling mask of 0 leaves just the clear colour in the picture. The component is switched
    // off and on after its fields are set, so that enabling runs with them in place. The image
    // stays see-through until a picture has been drawn.
    RunLua(R"(
        local camera = Engine.SceneObject("Talk"):AddComponent(Engine.Camera)
        camera.clearFlags, camera.cullingMask = Engine.CameraClearFlags.SolidColor, 0
        camera.backgroundColor = Engine.Color.green
        talk = camera.sceneObject:AddComponent(Host.TalkBackground)
        talk.rawImage = root:Find("Backdrop"):GetComponent(Engine.RawImage)
        talk.isUpdate = true
        talk.enabled = false
        talk.enabled = true
        assert(talk.rawImage.color.a == 0 and talk.rawImage.texture == camera.targetTexture)
        assert(camera.targetTexture.name == "TalkBackground"))");
    Step(2);
    EXPECT_TRUE(Near(At(0, 0), Color32(0, 255, 0)));
    EXPECT_TRUE(Eval<bool>("talk.rawImage.color.a == 1 and Host.XProjShadow.scene.shadowVisible"));
    // If the camera went on drawing, the backdrop would turn red during the two steps that follow.
    RunLua("talk.isUpdate = false; talk.camera.backgroundColor = Engine.Color.red");
    Step(2);
    EXPECT_TRUE(Near(At(0, 0), Color32(0, 255, 0))) << "the texture keeps its last picture";
    EXPECT_FALSE(Eval<bool>("talk.camera.enabled"));
}

} // namespace
