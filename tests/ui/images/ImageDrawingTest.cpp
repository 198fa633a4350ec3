/*
 * Renders image controls to the screen and compares single pixels with colours worked out by hand.
 * The fixture sets up a black backdrop camera and the interface root, `Paint` makes small test
 * sprites in code, and `ShowOnRoot` puts a JSON tree on a layer and names it `root` for Lua.
 * Sprites reach the scripts through globals, so they are set before the script that assigns them.
 * Frames are stepped after the last change so that the layout and meshes are up to date when `At`
 * reads the picture. Sample points are counted from the screen's middle, like the positions in the
 * JSON.
 */
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"
#include "ui/XGUIManager.h"
#include "ui/images/SectorProgressBar.h"

#include <functional>

using namespace Engine;
using namespace Testing;

namespace {

/// Draws through the interface root over a black backdrop.
class ImageDrawing : public WithInterface<RenderFixture> {
public:
    // The shader source is registered before the XShader component is added. The backdrop camera
    // is orthographic with a half height of 360, so one world unit covers one of the screen's 720
    // pixel rows, and world objects can be placed in the same numbers as the interface.
    ImageDrawing() {
        UseAssets({{"builtin/Default-Texture.shader",
                    "@shader Default\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"}});
        SceneObject::Create("Shaders")->AddComponent<XShader>();
        m_Backdrop = SceneObject::Create("Backdrop")->AddComponent<Camera>();
        m_Backdrop->clearFlags = CameraClearFlags::SolidColor;
        m_Backdrop->backgroundColor = Color::black();
        m_Backdrop->orthographic = true;
        m_Backdrop->orthographicSize = 360;
        m_Backdrop->transform()->set_position({0, 0, -100});
        XGUIManager::Instance()->Initialize();
        Step(2);
    }

    // The tree is instantiated under a layer of the manager, not under a canvas of its own, so it
    // is drawn the way the program's own views are. `root` is replaced on each call.
    void ShowOnRoot(const std::string& json) {
        const Ref<Transform> layer = XGUIManager::Instance()->LuaInitLayer(0, "Main", 0)->transform();
        SetGlobal("root", Templates::FromJson(json)->Instantiate(layer)->transform());
        Step(2);
    }

    /// A sprite at one pixel per unit, painted pixel by pixel from the bottom left.
    static Ref<Sprite> Paint(int width, int height, const std::function<Color(int x, int y)>& paint,
                             Vector4 border = {}) {
        const auto texture = New<Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, paint(x, y));
        // SetPixel changes the texture's own copy of the pixels, and Apply hands them over for
        // drawing.
        texture->Apply();
        return New<Sprite>(texture, Engine::Rect(0, 0, float(width), float(height)), Vector2(0.5f, 0.5f), 100, border);
    }

    /// Counted from the middle of the screen.
    static Color32 At(int x, int y) { return ScreenPixel(640 + x, 360 + y); }

protected:
    Ref<Camera> m_Backdrop;
};

TEST_F(ImageDrawing, ATiledImageIsFramedByItsSpritesBorder) {
    // A blue frame 12 pixels wide round a 24-pixel checker of yellow and red.
    SetGlobal("framed", Paint(48, 48,
                              [](int x, int y) {
                                  // Inside the 12-pixel frame lies a core of 24 by 24, cut into
                                  // four cells of 12. The lower left cell has the sum 0 and is
                                  // yellow, and its right neighbour has the sum 1 and is red.
                                  if (x < 12 || y < 12 || x >= 36 || y >= 36) return Color::blue();
                                  return ((x - 12) / 12 + (y - 12) / 12) % 2 ? Color::red() : Color::yellow();
                              },
                              {12, 12, 12, 12}));
    ShowOnRoot(R"({"rect": {"pivot": [0.5, 0.5]}, "components": {"XTiledImage": {"autoSetNativeSize": false}}})");
    // Eight sprites of 48 across and five up give 384 by 240, so the edges lie at 192 and 120 from
    // the middle. The frame is drawn once round the whole, which leaves 360 by 216 for the core to
    // repeat in.
    RunLua(R"(
        local image = root:GetComponent(XGUI.XTiledImage)
        image:SetSprite(framed)
        image.Row, image.Column = 8, 5)");
    Step();
    SaveScreenshot("tiled-image");
    EXPECT_TRUE(Near(At(-186, 0), Color::blue()));
    EXPECT_TRUE(Near(At(0, 114), Color::blue()));
    // The inner area starts at (-180, -108). This point is 12 to the right of that, in the second
    // cell of the bottom row, which is red; another 12 to the right the next tile begins with
    // yellow.
    EXPECT_TRUE(Near(At(-168, -108), Color::red())) << "the bottom left tile";
    EXPECT_TRUE(Near(At(-168 + 12, -108), Color::yellow()));
    EXPECT_TRUE(Near(At(-200, 0), Color::black()));
}

TEST_F(ImageDrawing, AMirroredBannerAGreyMaskAndAReflection) {
    // The gradient runs from blue at the left to red at the right between two yellow stripes. The
    // samples are taken at the banner's middle height, where they meet the gradient and not a
    // stripe.
    SetGlobal("banner", Paint(64, 32, [](int x, int y) {
                  return y < 8 || y >= 24 ? Color::yellow() : Color(float(x) / 64, 0.2f, 1 - float(x) / 64, 1);
              }));
    SetGlobal("portraitSprite", Paint(32, 32, [](int x, int) { return x < 16 ? Color::red() : Color::green(); }));
    // The disc has a radius of 30 in a sprite of 64. Stretched over the 160-pixel portrait that is
    // 75 pixels, so the points 40 to either side lie inside it and the one at (75, 75), about 106
    // away, lies outside.
    SetGlobal("round", Paint(64, 64, [](int x, int y) {
                  const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
                  return Color(1, 1, 1, dx * dx + dy * dy < 30 * 30 ? 1.0f : 0.0f);
              }));
    ShowOnRoot(R"({"rect": "stretch", "children": [
        {"name": "Banner", "rect": {"position": [-300, 200], "size": [400, 100]},
         "components": {"Image": {}, "XMirrorImage": {"mirrorDirection": "Right"}}},
        {"name": "Portrait", "rect": {"position": [250, 200], "size": [160, 160]}, "components": {"Image": {}}},
        {"name": "Panel", "rect": {"position": [0, -40], "size": [400, 120]}, "children": [
            {"name": "Left", "rect": {"position": [-100, 0], "size": [150, 100]}, "components": {"Image": {"color": "#FF8000"}}},
            {"name": "Right", "rect": {"position": [100, 0], "size": [150, 100]}, "components": {"Image": {"color": "#00C0FF"}}}]}]})");
    RunLua(R"(
        root:Find("Banner"):GetComponent(Engine.Image).sprite = banner
        local portrait = root:Find("Portrait"):GetComponent(Engine.Image)
        portrait.sprite = portraitSprite
        portrait:SetGray(true, 0)
        local mask = portrait.sceneObject:AddComponent(Host.XMask)
        mask.sprite = round
        Host.ReflectionEffect.SetChildrenReflected(root:Find("Panel"), Engine.Vector3(0, -90, 0), 100))");
    Step(2);
    SaveScreenshot("mirror-mask-reflection");
    // The banner's left end, blue, shows at both ends; its middle is the red of its right half's start.
    EXPECT_GT(At(-495, 200).b, 200);
    EXPECT_GT(At(-105, 200).b, 200);
    // Grey is weighted by brightness: full red gives 0.299 of 255, about 76, and full green 0.587,
    // about 150. A plain average would make both halves the same.
    EXPECT_TRUE(Near(At(250 - 40, 200), {76, 76, 76}, 8)) << "the red half, grey";
    EXPECT_TRUE(Near(At(250 + 40, 200), {150, 150, 150}, 8)) << "the green half, grey";
    EXPECT_TRUE(Near(At(250 + 75, 200 + 75), Color::black())) << "outside the round mask";
    EXPECT_TRUE(Near(At(-100, -40), {255, 128, 0}));
    // The left image is 100 high around -40, so its lower edge is at -90, where the reflection
    // begins. The samples lie 10 and 80 pixels below that line, and the second must be dimmer but
    // still above black.
    const Color32 nearLine = At(-100, -100), farther = At(-100, -170);
    EXPECT_GT(nearLine.r, farther.r) << "the reflection fades";
    EXPECT_GT(farther.r, 10);
}

TEST_F(ImageDrawing, BarsASectorAndARing) {
    // The border keeps the red and blue thirds as caps of 10 pixels each, and the green third
    // between them takes up the change in width.
    SetGlobal("bar", Paint(30, 10,
                           [](int x, int) { return x < 10 ? Color::red() : (x < 20 ? Color::green() : Color::blue()); },
                           {10, 0, 10, 0}));
    SetGlobal("ring", Paint(128, 128, [](int x, int y) {
                  const float dx = float(x) - 63.5f, dy = float(y) - 63.5f, r = std::sqrt(dx * dx + dy * dy);
                  return Color(1, 0.6f, 0.1f, r > 48 && r < 62 ? 1.0f : 0.0f);
              }));
    const auto sector = SceneObject::Create("Sector");
    sector->transform()->set_position({-350, -200, 0});
    // The sector's fan is turned by a quarter about the x axis so that it faces the backdrop
    // camera. It is a mesh in the world and not a child of the interface root, so its place is
    // given in world units.
    sector->transform()->set_eulerAngles({-90, 0, 0});
    sector->AddComponent<MeshFilter>();
    const auto material = New<Material>(Shader::Find("Engine/Unlit"));
    material->set_color(Color::cyan());
    sector->AddComponent<MeshRenderer>()->set_sharedMaterials({material});
    SetGlobal("sector", sector->AddComponent<SectorProgressBar>());
    ShowOnRoot(R"({"rect": "stretch", "children": [
        {"name": "Bars", "rect": {"position": [-250, 150], "size": [300, 200]}, "children": [
            {"name": "Tenth", "rect": {"position": [0, 60], "size": [300, 30]}, "components": {"XProgressImage": {"type": "Sliced", "fillAmount": 0.1, "autoSetNativeSize": false}}},
            {"name": "Half", "rect": {"position": [0, 0], "size": [300, 30]}, "components": {"XProgressImage": {"type": "Sliced", "fillAmount": 0.5, "autoSetNativeSize": false}}},
            {"name": "Full", "rect": {"position": [0, -60], "size": [300, 30]}, "components": {"XProgressImage": {"type": "Sliced", "fillAmount": 1, "autoSetNativeSize": false}}}]},
        {"name": "Dial", "rect": {"position": [300, -100], "size": [256, 256]}, "components": {
            "CircleDraw": {"distance": 110, "target": "Handle", "circleImage": "Ring"}},
         "children": [{"name": "Ring", "rect": {"size": [256, 256]}, "components": {"Image": {"raycastTarget": false}}},
                      {"name": "Handle", "rect": {"size": [24, 24]}, "components": {"Image": {}}}]}]})");
    // The sprite is set on all three bars after they exist, so their JSON needs to give just the
    // type and the fill. `DragCircleUV(0.5)` lights half the dial's way round without a touch.
    RunLua(R"(
        for _, name in ipairs({"Tenth", "Half", "Full"}) do root:Find("Bars/" .. name):GetComponent(Engine.Image):SetSprite(bar) end
        sector.radius, sector.startAngleDegree, sector.angleDegree, sector.segments = 150, 0, 100, 30
        root:Find("Dial/Ring"):GetComponent(Engine.Image).sprite = ring
        root:Find("Dial"):GetComponent(Host.CircleDraw):DragCircleUV(0.5))");
    Step(2);
    SaveScreenshot("bars-sector-ring");
    // The bars start at -400, and -395 is inside the red cap of each, whatever its fill.
    for (const int y : {210, 150, 90}) {
        EXPECT_TRUE(Near(At(-395, y), Color::red())) << y;
    }
    // A tenth of 300 is 30 pixels, just enough for 10 each of red, green and blue, from -400 to
    // -370. The bar is shortened by moving its right cap and not by cutting the picture off, so
    // blue still shows at -374. The half bar ends at -250 in the same way, with its cap from -260.
    EXPECT_TRUE(Near(At(-385, 210), Color::green())) << "the tenth's middle";
    EXPECT_TRUE(Near(At(-374, 210), Color::blue())) << "the tenth's right cap";
    EXPECT_TRUE(Near(At(-254, 150), Color::blue())) << "the half's right cap";
    EXPECT_TRUE(Near(At(-240, 150), Color::black()));
    EXPECT_TRUE(Near(At(-105, 90), Color::blue()));
    // This point is about 102 from the sector's centre at an angle of some 11 degrees. The next
    // one is about 108 away, also within the radius of 150, but at about 112 degrees, so it is the
    // angle that leaves it black.
    EXPECT_TRUE(Near(At(-350 + 100, -200 + 20), Color::cyan())) << "inside the sector";
    EXPECT_TRUE(Near(At(-350 - 40, -200 + 100), Color::black())) << "past its 100 degrees";
    // The ring's band of 48 to 62 sprite pixels is drawn at double size, so it lies 96 to 124 from
    // the dial's centre. Both points are 60 to the side and 90 down, about 108 out, and so lie on
    // the band in mirrored places; just the left one has been passed at 0.5.
    const Color32 lit = At(300 - 110 + 50, -100 - 90), unlit = At(300 + 110 - 50, -100 - 90);
    EXPECT_GT(lit.r, unlit.r + 60) << "the ring is lit on its left half of the way round";
}

} // namespace
