/*
 * Tests the guide overlay, a full-screen image on top of the interface that lets chosen touches
 * through to the controls below. The first tests stack three buttons under it and record in the
 * Lua variable seen which of them a tap reaches, in order. The last one renders the overlay and
 * reads pixels back, to check that the hole in the dark mask is where the material's values put
 * it.
 */
#include "engine/render/Material.h"
#include "engine/ui/graphics/Graphic.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using Guide = InterfaceFixture;

/// Three buttons stacked in the middle of the screen, front-most last, under a full-screen guide catcher.
std::string Stack(const std::string& back, const std::string& middle, const std::string& front, int passCount) {
    // Doubled braces are fmt's way of writing literal ones. The comma is added only with an extra
    // component, as JSON allows none before a closing brace.
    const auto button = [](const char* name, const std::string& extra) {
        return fmt::format(R"({{"name": "{}", "rect": {{"size": [200, 100]}}, "components": {{"Image": {{}},
            "XButton": {{}}{}}}}})",
                           name, extra.empty() ? "" : ", " + extra);
    };
    // Later children lie in front, so Guide receives the touch first. Panel also covers the
    // buttons and listens for presses, but it is no button: it must neither be called nor use up
    // the pass count.
    return fmt::format(R"({{"rect": "stretch", "children": [{}, {}, {},
        {{"name": "Panel", "rect": {{"size": [400, 400]}}, "components": {{"Image": {{"color": "#FFFFFF00"}},
            "EventTrigger": {{}}}}}},
        {{"name": "Guide", "rect": "stretch", "components": {{"Image": {{"color": "#000000CC"}}, "XGuideMask": {{}},
            "XGuidePass": {{"passCount": {}}}}}}}]}})",
                       button("Back", back), button("Middle", middle), button("Front", front), passCount);
}

// Must run after Show, as it looks the controls up under root. It also resets seen, which lets
// each case start afresh.
constexpr const char* kCount = R"(
    seen = ""
    for _, name in ipairs({"Back", "Middle", "Front"}) do
        local button = root:Find(name):GetComponent(XGUI.XButton)
        button.onClick:Add(function() seen = seen .. name .. " " end)
    end
    root:Find("Panel"):GetComponent(Engine.EventTrigger):AddListener(Engine.EventKind.PointerDown,
        function() seen = seen .. "panel " end))";

// A button with an XGuidePass of its own, even a disabled one, is clicked without using up the
// count, so with a count of 1 the tap goes on to Middle. A button with a second press component,
// XButtonScaleTween, is still one control and is clicked once.
TEST_F(Guide, OneTapReachesAsManyControlsAsThePassCount) {
    struct Case {
        const char* back;
        const char* middle;
        const char* front;
        int passCount;
        const char* clicked;
    };
    for (const Case& c : {
             Case{"", "", "", 1, "Front "},
             Case{"", "", "", 2, "Front Middle "},
             Case{"", "", R"("XGuidePass": {"enabled": false})", 1, "Front Middle "},
             Case{"", "", R"("XButtonScaleTween": {})", 1, "Front "},
         }) {
        const auto root = Show(Stack(c.back, c.middle, c.front, c.passCount));
        RunLua(kCount);
        Tap(CentreOf(root->Find("Front")));
        EXPECT_EQ(Eval<std::string>("seen"), c.clicked) << c.front << ", pass count " << c.passCount;
        // The destruction takes effect in the following step; without it the old buttons could
        // still lie under the next case's tap.
        root->sceneObject()->Destroy();
        Step();
    }
}

// Front is disabled and Middle is blocked by its instance id. The pass count is 1, so Back can be
// reached only if skipped buttons do not use it up.
TEST_F(Guide, DisabledAndBlockedButtonsAreNotChosen) {
    const auto root = Show(Stack("", "", "", 1));
    RunLua(kCount);
    RunLua(R"(
        root:Find("Front"):GetComponent(XGUI.XButton).enabled = false
        root:Find("Guide"):GetComponent(Host.XGuidePass):SetBlockInstanceID(root:Find("Middle").sceneObject.instanceId))");
    Tap(CentreOf(root->Find("Front")));
    EXPECT_EQ(Eval<std::string>("seen"), "Back ");
}

TEST_F(Guide, APressShowsOnTheTargetUntilTheRelease) {
    const auto root = Show(Stack("", "", R"("XButtonScaleTween": {})", 1));
    // The finger is kept down, because the pressed scale of 0.95 must last until the release; 0.2
    // seconds leave the tween time to finish either way.
    TouchDown(CentreOf(root->Find("Front")));
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(root->Find("Front")->localScale().x, 0.95f);
    TouchUp();
    StepSeconds(0.2);
    EXPECT_EQ(root->Find("Front")->localScale().x, 1);
}

class GuidePixels : public WithInterface<RenderFixture> {};

// The hole is centred on the button: 640 - 200 = 440 across and 360 up, with a radius of 130.
TEST_F(GuidePixels, TheMaskDarkensAllButAHoleOverTheButton) {
    Build(R"({"rect": "stretch", "components": {"Image": {"color": "#3060C0"}}})");
    const auto root = Show(R"({"rect": "stretch", "children": [
        {"name": "Lit", "rect": {"position": [-200, 0], "size": [200, 100]},
         "components": {"Image": {"color": "#FFD020"}, "XButton": {}}},
        {"name": "Guide", "rect": "stretch", "components": {"Image": {"color": "#000000D0"}, "XGuideMask": {},
            "XGuidePass": {}}}]})");
    // Type 2 is set only to read the values back from the material; the final call with type 0
    // selects the round hole that the pixels are checked against.
    RunLua(R"(
        local mask = root:Find("Guide"):GetComponent(Host.XGuideMask)
        mask:SetMaterial(2, 1280, Engine.Vector4(440, 360, 130, 12))
        local material = mask.graphic.material
        assert(material:GetFloat("_MaskType") == 2 and material:GetFloat("_ScreenWidth") == 1280)
        assert(material:GetVector("_Origin") == Engine.Vector4(440, 360, 130, 12))
        assert(material.shader.name == "X_Shader/G_GUI/GuideMask")
        mask:SetMaterial(0, 1280, Engine.Vector4(440, 360, 130, 12)))");
    Step();
    SaveScreenshot("guide-mask");
    const auto at = [](int x, int y) { return ScreenPixel(640 + x, 360 + y); };
    // The button reaches 50 pixels up from its centre and the hole 130. A point 120 up therefore
    // shows the plain background, and one 200 up is dark. There the mask's alpha of 208 / 255
    // leaves roughly 35 of the background's blue of 192, below the bound of 60.
    EXPECT_TRUE(Near(at(-200, 0), {255, 208, 32})) << "the button shows through the hole";
    EXPECT_TRUE(Near(at(-200, 120), {48, 96, 192})) << "the hole is round and larger than the button";
    EXPECT_LT(at(200, 0).b, 60) << "elsewhere the screen is dark";
    EXPECT_LT(at(-200, 200).b, 60);
    // The overlay must let the tap through as well as the view, with no passCount given in the
    // JSON.
    RunLua("clicked = false root:Find('Lit'):GetComponent(XGUI.XButton).onClick:Add(function() clicked = true end)");
    Tap(CentreOf(root->Find("Lit")));
    EXPECT_TRUE(Eval<bool>("clicked"));
}

} // namespace
