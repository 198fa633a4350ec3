#include "engine/render/Camera.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"
#include "ui/XGUIManager.h"

using namespace Engine;
using namespace Testing;

namespace {

/// Draws texts through the interface root over a black backdrop.
class TextPixels : public WithInterface<RenderFixture> {
public:
    TextPixels() {
        UseAssets({{"builtin/Default-Texture.shader",
                    "@shader Default\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"}});
        SceneObject::Create("Shaders")->AddComponent<XShader>();
        const auto backdrop = SceneObject::Create("Backdrop")->AddComponent<Camera>();
        backdrop->clearFlags = CameraClearFlags::SolidColor;
        backdrop->backgroundColor = Color::black();
        backdrop->cullingMask = 0;
        XGUIManager::Instance()->Initialize();
        Step(2);
    }

    void ShowOnRoot(const std::string& json) {
        const Ref<Transform> layer = XGUIManager::Instance()->LuaInitLayer(0, "Main", 0)->transform();
        SetGlobal("root", Templates::FromJson(json)->Instantiate(layer)->transform());
        Step(2);
    }

    /// How many pixels of the screen are near that colour.
    static int Count(Color32 colour) {
        const Picture screen = ScreenPicture();
        return int(std::ranges::count_if(screen.pixels, [&](Color32 pixel) { return Near(pixel, colour, 24); }));
    }
};

TEST_F(TextPixels, RichTextDrawsUnderlinesOutlinesGradientsAndCentredLines) {
    ShowOnRoot(R"({"rect": {"position": [-300, 200]}, "components": {"LRichText": {"maxLineWidth": 600,
        "alignType": "DESIGN_CENTER", "defaultLabSize": 40, "defaultLabColor": "#ffffff"}}})");
    RunLua(R"lua(
        root:GetComponent(XGUI.LRichText).text = table.concat({
            '<lab txt="Underlined link" size=48 color=#00ff00 isUnderLine=true data=link />',
            '<newline />plain white text<newline />',
            '<lab txt="outlined" size=56 color=#ffff00 isOutLine=true outLineColor=#ff0000 />',
            '<newline /><lab txt="GRADIENT" size=64 isGradient=true topColor=#0000ff bottomColor=#ff00ff />'}))lua");
    Step(3);
    SaveScreenshot("rich-text");
    EXPECT_GT(Count({0, 255, 0, 255}), 600) << "the green label and its underline";
    EXPECT_GT(Count({255, 0, 0, 255}), 200) << "the outline";
    EXPECT_GT(Count({0, 0, 255, 255}) + Count({255, 0, 255, 255}), 200) << "the gradient's ends";
}

} // namespace
