/*
 * Checks images from the loading of their sprites to the pixels they put on the screen. The Images
 * tests serve a small set of icons, change components from C++ or Lua and compare sprite names,
 * colours and the asset references still held. The ImagePixels tests build on the real interface
 * root, let loads and frames finish and then read single pixels. Both depend on order: assets must
 * be served before anything names them, and loads must finish before a result is read.
 */
#include "assets/AssetInternalLoader.h"
#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"
#include "ui/images/XImage.h"
#include "ui/images/XImageFrameAnimator.h"
#include "ui/stage/ModelStencilMaterial.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Images : public InterfaceFixture {
public:
    // The default prefab is empty, for tests that build their own tree with Show. b.png is 32
    // pixels wide, which lets a test see an image take on the native size of its sprite.
    void UseIcons(const std::string& prefab = "{}") {
        UseAssets({{"icons/a.png", Png({Color::red()})},
                   {"icons/a_blue.png", Png({Color::blue()})},
                   {"icons/b.png", Png({Color::green()}, 1, 32)},
                   {"icons/Widget.prefab", prefab}});
    }

    // Needs UseIcons first, since the widget is loaded as an asset. The step gives its components
    // a frame before the test looks at them.
    Ref<Transform> ShowWidget() {
        const Ref<Transform> root = Load("Widget.prefab")->Instantiate<SceneObject>(canvas())->transform();
        SetGlobal("root", root);
        Step();
        return root;
    }
};

TEST_F(Images, OnlyTheLatestNameShowsAndItsReferenceGoesBack) {
    UseIcons();
    Show(R"({"components": {"XImage": {"color": "#808080"}}})");
    // An image without a sprite is transparent and gets its alpha back when one arrives. Of two
    // names set in a row only the second completes, so shown is "b" and never "ab". Reactivating
    // the object does not report again. The second half shows that disabling drops the pending
    // a_blue while a name set afterwards still loads, giving "ba".
    PlayLua(R"(
        local image, shown = root:GetComponent(XGUI.XImage), ""
        image.onComplete = function() shown = shown .. image.sprite.name end
        assert(image.color.a == 0)
        image.spriteAssetName = "a.png"
        image.spriteAssetName = "b.png"
        repeat wait() until image.sprite
        assert(shown == "b" and root.sizeDelta.x == 32 and near(image.color.r, 0.5) and image.color.a == 1)
        image:SetActive(false)
        image:SetActive(true)
        assert(shown == "b")

        image.spriteAssetName = "a_blue.png"
        image.enabled = false
        image.spriteAssetName = "a.png"
        repeat wait() until image.sprite
        assert(shown == "ba"))");
    // b.png was shown and a_blue.png was requested, yet neither may still be held: replacing or
    // abandoning a name returns its reference.
    EXPECT_THAT(OutstandingReferences(), ElementsAre("a.png x1"));
    RunLua("root:GetComponent(XGUI.XImage).spriteAssetName = ''");
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

TEST_F(Images, TheErrorSpriteCostsNobodyAReference) {
    UseIcons(R"({"components": {"XImage": {"errorSprite": "a.png", "sprites": ["b.png"]}}})");
    const auto image = ShowWidget()->GetComponent<XGUI::XImage>();
    // The test takes its own reference to a.png. It is the one that must survive when the image
    // swaps its error sprite for another.
    const auto held =
        assets().Finish(AssetManagement::AssetUtility::LoadAsset<Sprite>("a.png"))->GetRawObject<Sprite>();
    image->set_spriteAssetName("nothing.png");
    EXPECT_EQ(image->sprite(), held);
    // The name asked for is kept, although the error sprite is what shows.
    EXPECT_EQ(image->spriteAssetName(), "nothing.png");
    image->SetSpriteByIndex(0);
    EXPECT_EQ(image->sprite()->name(), "b");
    // Exactly one reference is left, the test's own: the image neither added one for the error
    // sprite nor gave back one it did not own. Contains is used because b.png is now in use too.
    EXPECT_THAT(OutstandingReferences(), testing::Contains("a.png x1"));
    // An index outside the list is reported and leaves the image transparent.
    image->SetSpriteByIndex(-1);
    EXPECT_TRUE(TakeError("idx out range (-1)"));
    EXPECT_EQ(image->color().a, 0);
}

TEST_F(Images, AGroupFallsBackToThePlainSprite) {
    UseIcons();
    // The second child lists XImage before XImageNode, the reverse of the first, so the result
    // must not depend on the order of the components.
    Show(R"({"components": {"XImageGroup": {"m_nameSuffix": "red"}}, "children": [
        {"components": {"XImageNode": {"imageGroup": "..", "imageName": "a"}, "XImage": {}}},
        {"components": {"XImage": {}, "XImageNode": {"imageGroup": "..", "imageName": "b"}}}]})");
    // The file name is the image name, an underscore and the suffix. There is no a_red.png, so
    // a.png shows first; blue finds a_blue.png, but b has no blue variant and stays b.png.
    RunLua(R"(
        local function name(i) return root:GetChild(i):GetComponent(XGUI.XImage).spriteAssetName end
        assert(name(0) == "a.png")
        root:GetComponent(XGUI.XImageGroup).nameSuffix = "blue"
        assert(name(0) == "a_blue.png" and name(1) == "b.png"))");
}

TEST_F(Images, PicturesComeFromServersAndFiles) {
    // Has to live until the Lua below is done, as the first image fetches its picture from it.
    HttpTestServer server;
    server.Serve("/face.png", Png({Color::red()}, 1, 8));
    Files::WriteText(AssetManagement::AssetDefine::persistentDataPath() + "/photo.png", Png({Color::red()}));
    SetGlobal("url", server.Url("/face.png"));
    SetGlobal("root", Build(R"({"children": [{"components": {"XImage": {}}}, {"components": {"XImageFile": {}}},
        {"components": {"XImageFile": {"async": false}}},
        {"components": {"Image": {}, "XLoadExImage": {"loadImage": "."}}}]})"));
    // Only child 2 loads with async off, so it is visible after two frames, while child 1 stays
    // hidden until it is given a file. The size of 8 at the end is the width of the picture served
    // over HTTP.
    PlayLua(R"(
        local function image(i) return root:GetChild(i):GetComponent(Engine.Image) end
        image(2):LoadPersistentPath("photo.png")
        wait(2)
        assert(not image(1).visible and image(2).visible)
        image(0).imageUrl = url
        image(1):LoadPersistentPath("photo.png")
        image(3):GetComponent(Host.XLoadExImage):StartLoadImage(
            Host.AssetManagement.AssetDefine.persistentDataPath .. "/photo.png")
        repeat wait() until image(0).sprite and image(1).visible and image(3).sprite
        assert(image(0).transform.sizeDelta.x == 8))");
}

TEST_F(Images, HitsFollowThePolygonAndTheChosenMask) {
    // The mask is 60 wide, so it cuts off hits more than 30 from the middle. A canvas of its own
    // stands between mask and image, and ignoreAttachingCanvas lets the mask count across it. The
    // image is invisible but still takes hits.
    const auto root = Show(R"({"rect": {"size": [60, 400]}, "components": {"RectMask": {}}, "children": [
        {"rect": {}, "components": {"Canvas": {"overrideSorting": true}, "Raycaster": {}}, "children": [
            {"rect": {"size": [200, 200]}, "components": {"HitPolygon": {"points": [[-100, 0], [0, 100], [100, 0]]},
                "XImage": {"isColliderRaycast": true, "ignoreAttachingCanvas": true, "visible": false}}}]}]})");
    const auto isHit = [](float x, float y) { return !EventSystem::RaycastAll({640 + x, 360 + y}).empty(); };
    // The right edge of the triangle is the line x + y = 100. (20, 50) adds up to 70 and is
    // inside; (20, 90) adds up to 110 and is outside, though within the 200 by 200 rect.
    EXPECT_TRUE(isHit(20, 50));
    EXPECT_FALSE(isHit(20, 90));
    // 50 + 10 lies within the triangle but beyond the mask's 30, so only the mask rejects it. The
    // same point hits once the mask is disabled.
    EXPECT_FALSE(isHit(50, 10));
    root->GetComponent("RectMask").As<Behaviour>()->set_enabled(false);
    EXPECT_TRUE(isHit(50, 10));
}

TEST_F(Images, FramesAreCountedDownAndASingleRunStops) {
    UseIcons(R"({"components": {"Image": {},
        "XImageFrameAnimator": {"FPS": 100, "Loop": true, "SpriteFrames": ["a.png", "a_blue.png", "b.png"]}}})");
    const auto animator = ShowWidget()->GetComponent<XImageFrameAnimator>();
    // Steps before it reads, so the first name is the sprite after one frame, not the one showing
    // at the call.
    const auto watch = [&](int frames) {
        std::string names;
        for (; frames > 0; --frames) {
            Step();
            names += animator->GetComponent<Image>()->sprite()->name() + " ";
        }
        return names;
    };
    // Rewind runs the list from its last sprite to its first, one sprite for each step.
    animator->Rewind();
    EXPECT_EQ(watch(3), "b a_blue a ");
    // Without Loop the run from a towards b ends on b, which stays on show while IsPlaying turns
    // false.
    animator->Loop = false;
    animator->PlayReverse();
    EXPECT_EQ(watch(4), "a_blue b b b ");
    EXPECT_FALSE(animator->IsPlaying);
}

TEST_F(Images, SubtreesAreColouredGreyedAndHidden) {
    Show(R"({"name": "GUI_Bag", "components": {"Image": {}}, "children": [
        {"name": "Icon", "active": false, "components": {"Image": {}}}, {"name": "Empty", "components": {"XImage": {}}}]})");
    // Colouring reaches the inactive Icon, but Empty has no sprite and stays transparent despite
    // the alpha of 80. A text that is no colour is logged and changes nothing. The last argument
    // of SetChildrenGray leaves the root's own material alone. Hiding by layout moves the icon to
    // x = -9999 and takes it out of the layout; showing it also makes the icon active.
    RunLua(R"(
        local own, icon = root:GetComponent(Engine.Image), root:Find("Icon"):GetComponent(Engine.Image)
        root:SetColor("#ff000080", true)
        root:SetColor("no colour", true)
        assert(icon.color.g == 0 and root:Find("Empty"):GetComponent(Engine.Image).color.a == 0)
        root:SetChildrenGray(true, 0.3, false)
        assert(own.material == own.defaultMaterial and near(icon.material:GetFloat("_Saturation"), 0.3))
        icon:SetVisibleByLayout(false)
        assert(icon.transform.localPosition.x == -9999 and icon:GetComponent(Engine.LayoutElement).ignoreLayout)
        icon:SetVisibleByLayout(true)
        assert(icon.isActiveAndEnabled and icon.transform:GetUITransformRoot() == root))");
    EXPECT_TRUE(Logged("html值无法转化为颜色值 ：no colour"));
}

TEST_F(Images, StencilCopiesAreSharedAndCounted) {
    const auto base = New<Material>(Material::defaultLit());
    const auto copy = ModelStencilMaterial::Add(base, 2, CompareFunction::Equal);
    // The same base, id and comparison give the same copy and raise its count to two. An id of 0
    // needs no stencil, so the base itself comes back uncounted.
    EXPECT_EQ(ModelStencilMaterial::Add(base, 2, CompareFunction::Equal), copy);
    EXPECT_EQ(ModelStencilMaterial::Add(base, 0, CompareFunction::Equal), base);
    // Two Adds need two Removes: the copy outlives the first and is destroyed by the second. Each
    // returns the base, so a caller can put it back.
    for (const bool survives : {true, false}) {
        EXPECT_EQ(ModelStencilMaterial::Remove(copy), base);
        Step();
        EXPECT_EQ(bool(copy), survives);
    }
    // The copy is no longer registered, so there is no base to return.
    EXPECT_EQ(ModelStencilMaterial::Remove(copy), nullptr);
}

/// Draws through the interface root, with the registry publishing its time.
class ImagePixels : public WithInterface<RenderFixture> {
public:
    // The first steps let the components start and ask for their assets; the steps after
    // FinishLoads let the loaded sprites reach the screen before a pixel is read.
    void ShowOnRoot(const std::string& json) {
        const Ref<Transform> layer = OpenMainLayer();
        SetGlobal("root", Templates::FromJson(json)->Instantiate(layer)->transform());
        Step(2);
        FinishLoads();
        Step(2);
    }

    /// Counted from the middle of the screen.
    static Color32 At(int x, int y) { return ScreenPixel(640 + x, 360 + y); }
};

TEST_F(ImagePixels, EveryEffectReachesTheScreen) {
    UseAssets(
        {{"icons/Sheet.png", Png({Color::red(), Color::green(), Color::blue(), Color::yellow()}, 2)},
         {"builtin/Default-Texture.shader", "@shader Default\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"}});
    std::string tiles;
    // Adds one tile of 160 by 160 centred on x, y. A pixel up to 80 away from that centre belongs
    // to the tile.
    const auto tile = [&](const char* name, int x, int y, const std::string& components) {
        tiles += fmt::format(R"({}{{"name": "{}", "rect": {{"position": [{}, {}], "size": [160, 160]}},
            "components": {{{}}}}})",
                             tiles.empty() ? "" : ",", name, x, y, components);
    };
    // Without autoSetNativeSize off, the tile would shrink to the size of the tiny sheet.
    // Stretched, each of its four colours fills a quarter of 80 by 80, with red at the top left
    // and green beside it.
    const std::string sheet = R"("spriteAssetName": "Sheet.png", "autoSetNativeSize": false)";
    tile("Plain", -400, 200, R"("XImage": {)" + sheet + "}");
    tile("Grey", -200, 200, R"("XImage": {)" + sheet + "}");
    tile("Dim", 0, 200, R"("XImage": {)" + sheet + "}");
    tile("Blur", 200, 200, R"("XBlur": {})");
    tile("Light", 400, 200, R"("XImageEffect": {)" + sheet + "}");
    tile("Frames", -400, 0, R"("XImageSequence": {"groupName": "sheet", )" + sheet + "}");
    tile("Fade", -200, 0, R"("Image": {}, "XImageFadeAnime": {})");
    tile("Gradient", 0, 0, R"("Image": {}, "GradientEffect": {"topColor": "#FF0000", "bottomColor": "#0000FF"})");
    tile("Masked", 200, 0, R"("XImage": {)" + sheet + "}");
    tile("Words", -400, -200, R"("XMeshText": {"text": "渐变 Text", "fontSize": 60, "enableVertexGradient": true})");
    ShowOnRoot(R"({"rect": "stretch", "children": [)" + tiles + "]}");
    // Runs after the loads, because Blur borrows the sprite that Plain has received.
    RunLua(R"(
        local function graphic(name) return root:Find(name):GetComponent(Engine.Graphic) end
        graphic("Grey"):SetGray(true, 0)
        graphic("Dim"):SetDim(true)
        graphic("Blur").sprite = graphic("Plain").sprite
        graphic("Frames"):SetSeqData(2, 2, 2, 1)
        graphic("Masked").material = Engine.Material(Host.XShader.GetShader("X_Shader/G_GUI/MaskGray"))
        graphic("Masked"):SetGray(true, 0)
        graphic("Words"):SetGradientColor(Engine.Color.yellow, Engine.Color.red, 2)
        local fade = root:Find("Fade"):GetComponent(Host.XImageFadeAnime)
        fades = 0
        fade.onComplete:Add(function() fades = fades + 1 end)
        assert(fade:PlayWithCompleleCallBack(1.4, 0, true)))");
    // Half of the fade's 1.4 s, so it can be caught midway.
    StepSeconds(0.7);
    SaveScreenshot("images");
    EXPECT_TRUE(Near(At(-440, 240), Color::red()));
    // Full red turned grey by its brightness: 0.299 * 255 is about 76. The masked tile must arrive
    // at the same value through its own material.
    EXPECT_TRUE(Near(At(-240, 240), {76, 76, 76}));
    EXPECT_TRUE(Near(At(160, 40), {76, 76, 76}));
    // Lies 10 to the left of the border between red and green, where a sharp picture would have no
    // green at all.
    EXPECT_GT(At(-10, 260).g, 20) << "green bleeds into red";
    EXPECT_GT(At(190, 260).g, 20);
    // At two cells a second, 0.7 s is 1.4 cells in, so the second one shows. After the next second
    // it is 3.4, the fourth cell, yellow.
    EXPECT_TRUE(Near(At(-400, 0), Color::green())) << "the second frame";
    // The fade moves from left to right: halfway through, the left edge is white and the right
    // edge still black.
    EXPECT_TRUE(Near(At(-270, 0), Color::white()));
    EXPECT_TRUE(Near(At(-130, 0), Color::black()));
    // The middle is an even mix of red and blue; one pixel below the top edge it is nearly pure
    // red.
    EXPECT_TRUE(Near(At(0, 0), {128, 0, 128}));
    EXPECT_TRUE(Near(At(0, 79), Color::red()));

    StepSeconds(1);
    EXPECT_TRUE(Near(At(-400, 0), Color::yellow()));
    EXPECT_TRUE(Near(At(-130, 0), Color::white()));
    EXPECT_EQ(Eval<int>("fades"), 1);
}

TEST_F(ImagePixels, AStencilConfinesALoadedModelAndFogSparesIt) {
    UseAssets(
        {{"props/Red.mat", R"({"shader": "Engine/Unlit", "properties": {"_Color": "#FF0000"}})"},
         {"builtin/Default-Texture.shader", "@shader Default\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"},
         {"props/Board.prefab", R"({"children": [{"scale": [400, 50, 1], "components": {
                   "MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Red.mat"]}}}]})"}});
    // Fog ending at a distance of 1 would cover the model if it applied, so the pure red below
    // shows that it does not. It must still be switched on after the drawing.
    RenderSettings::set_fog(true);
    RenderSettings::set_fogEndDistance(1);
    ShowOnRoot(R"({"rect": {"size": [200, 200]}, "components": {"Image": {"color": "#0000FF"}, "XGUIModelStencil": {}},
        "children": [{"components": {"TemplateLoader": {"assetName": "Board.prefab", "checkModelStencil": true,
                                                        "layer": "UIModel", "setChildLayer": true}}}]})");
    // Switching the mask off and on again must confine the already loaded model anew.
    RunLua("local mask = root:GetComponent(Host.XGUIModelStencil) mask.enabled = false mask.enabled = true");
    Step();
    SaveScreenshot("model-stencil");
    // The board is 400 wide and 50 high, the mask 200 by 200. At x = 90 both cover the pixel, at
    // 110 the board is cut off by the mask, and at y = 80 only the blue image is left.
    EXPECT_TRUE(Near(At(90, 0), Color::red()));
    EXPECT_TRUE(Near(At(110, 0), Color::black()));
    EXPECT_TRUE(Near(At(0, 80), Color::blue()));
    EXPECT_TRUE(RenderSettings::fog());
}

} // namespace
