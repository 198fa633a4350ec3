/*
 * Tests four debugging aids of the interface: a list of what lies under the pointer, a panel that
 * closes itself, a lookup of running tweens and a rig that stacks rows of styled text. Input goes
 * in through touches, mouse and keys, and the outcome is read from the immediate-mode controls of
 * the last pass, from the scene or from pixels. Most effects need a Step between the input and the
 * check. The text tests share a fixture that builds the rig's columns and templates.
 */
#include "diagnostics/tools/interface/FontTest.h"
#include "diagnostics/tools/interface/RuntimeHierarchyRoot.h"
#include "diagnostics/tools/interface/SelectedObjectHelper.h"
#include "engine/immediate/GUI.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Shadow.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/text/XMeshText.h"

using namespace Engine;
using namespace Testing;

namespace {

using InterfaceAids = WithLua<WithUi<RenderFixture>>;

// Copies the buttons in the order in which they were drawn, so a test can keep the list while
// later frames replace the controls.
std::vector<GUIControl> Buttons() {
    std::vector<GUIControl> buttons;
    for (const GUIControl& control : GUI::lastControls())
        if (control.kind == "Button") buttons.push_back(control);
    return buttons;
}

TEST_F(InterfaceAids, ThePointerInspectorListsTheHitsInRedWhileAFingerOrControlIsDown) {
    const Ref<Transform> panel = Build(R"({"name": "Panel", "rect": {"size": [300, 300]}, "components": {"Image": {}},
                                          "children": [{"name": "Badge", "rect": {"size": [100, 100]},
                                                        "components": {"Image": {"color": "#FF8000"}}}]})");
    SceneObject::Create("Inspector")->AddComponent<SelectedObjectHelper>();
    Step();
    EXPECT_TRUE(Buttons().empty());

    // The badge lies on the middle of the panel, so one touch there hits both and the topmost
    // comes first. The buttons are read without a further Step.
    TouchDown(CentreOf(panel));
    std::vector<GUIControl> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NE(buttons[0].text.find("Badge"), std::string::npos);
    EXPECT_NE(buttons[1].text.find("Panel"), std::string::npos);
    EXPECT_EQ(buttons[0].contentColor, Color::red());
    EXPECT_EQ(buttons[0].fontSize, 23);
    EXPECT_EQ(buttons[0].rect.x, float(Screen::width()) / 2);
    const std::string path = SaveScreenshot("pointer-inspector");
    // Letting go needs a frame before the list disappears.
    TouchUp();
    Step();
    EXPECT_TRUE(Buttons().empty()) << path;

    // A right-click without Control looks at nothing; the last list shows again while Control is held.
    InputQueue::MouseMove({5, 5});
    InputQueue::MouseDown(1);
    Step();
    InputQueue::MouseUp(1);
    // The right-click at (5, 5) did not replace the stored hits, so Control brings back the two
    // from the touch although the pointer is now elsewhere.
    InputQueue::KeyDown(KeyCode::LeftControl);
    Step();
    EXPECT_EQ(Buttons().size(), 2u);
    // With Control held the right-click does look again. Nothing lies at (5, 5), so the stored
    // list becomes empty.
    InputQueue::MouseDown(1);
    Step();
    InputQueue::MouseUp(1);
    EXPECT_TRUE(Buttons().empty());
}

// The component gets a frame before the tap, so that it can attach itself to the button. The last
// check works on the same reference: it turns false once the panel's object has been destroyed,
// though nobody assigned to it.
TEST_F(InterfaceAids, TheHierarchyPanelClosesByItsButton) {
    const Ref<Transform> panel = Build(R"({"rect": {"size": [400, 400]}, "children": [
        {"name": "Button_close", "rect": {"size": [80, 80]}, "components": {"Image": {}, "Button": {}}}]})");
    panel->AddComponent<RuntimeHierarchyRoot>();
    Step();
    Tap(panel->Find("Button_close"));
    Step();
    EXPECT_FALSE(panel);
}

// CheckChildRecursive counts the starting node as a level: with 1 a node finds itself, with 0 it
// does not. Node19 is therefore the twentieth level from the view and the last one found. At first
// nothing is reported, because Node20 is too deep, Hidden is inactive and the script on Node3 is
// disabled. Among several matches the oldest tween wins, so Node3 replaces Node19 once its script
// is enabled. Seen from Node10, Node20 is ten levels down and its tween is older than that of
// Node19.
TEST_F(InterfaceAids, TheTweenLookupFindsTargetsUpToNineteenLevelsDownThatAreOnAndEnabled) {
    RunLua(R"(
        local E, Helper = Host.Engine, Host.TweenDebugHelper
        local view = E.SceneObject("View").transform
        local chain, node = {}, view
        for depth = 1, 20 do
            chain[depth] = E.SceneObject("Node" .. depth).transform
            chain[depth].parent, node = node, chain[depth]
        end
        local helper = view.sceneObject:AddComponent(Helper)
        assert(helper:CheckActiveTween(nil) == "" and helper:CheckActiveTween(view) == "")
        assert(Helper.CheckIsChild(view, chain[19]) and not Helper.CheckIsChild(view, chain[20]))
        assert(Helper.CheckChildRecursive(view, view, 1) and not Helper.CheckChildRecursive(view, view, 0))

        chain[20]:TweenLocalPositionX(5, 10)
        local hidden = E.SceneObject("Hidden").transform
        hidden.parent = view
        hidden:TweenLocalPositionX(5, 10)
        hidden.sceneObject:SetActive(false)
        local script = chain[3].sceneObject:AddComponent(Helper)
        script.enabled = false
        E.Tweens.Between(0, 1, 10, function() end):SetTarget(script)
        assert(helper:CheckActiveTween(view) == "")

        -- Tweens made after the component started count too.
        chain[19]:TweenLocalPositionX(5, 10)
        assert(helper:CheckActiveTween(view) == "Node19")
        script.enabled = true
        assert(helper:CheckActiveTween(view) == "Node3")
        -- Seen from halfway down, the oldest tween is near enough.
        assert(helper:CheckActiveTween(chain[10]) == "Node20")
    )");
}

// Holds a FontTest with its three columns, its templates and one source material, ready for rows
// to be added.
class TextRig : public InterfaceAids {
public:
    TextRig() {
        const Ref<Transform> root = Build(R"({"rect": "stretch", "children": [
            {"name": "Outlines", "rect": {"anchor": [0.2, 0.9], "size": [200, 20]}},
            {"name": "Shadows", "rect": {"anchor": [0.5, 0.9], "size": [200, 20]}},
            {"name": "Mixes", "rect": {"anchor": [0.8, 0.9], "size": [200, 20]}},
            {"name": "Row", "rect": {"size": [200, 20]},
             "components": {"XMeshText": {"text": "描边 Outline", "fontSize": 18}}},
            {"name": "Plain", "rect": {"size": [200, 20]},
             "components": {"Text": {"text": "Effect", "fontSize": 18}}}]})");
        rig = root->AddComponent<FontTest>();
        rig->outlineTrans = root->Find("Outlines");
        rig->shadowTrans = root->Find("Shadows");
        rig->mixrans = root->Find("Mixes");
        // The first two templates are the same XMeshText row, while the third is a plain Text.
        rig->template1 = rig->template2 = root->Find("Row")->sceneObject();
        rig->template3 = root->Find("Plain")->sceneObject();
        const Ref<Material> source = root->Find("Row")->GetComponent<XGUI::XMeshText>()->fontMaterial();
        // The six material fields share one material. A row that changed it directly instead of a
        // copy would restyle the others.
        rig->outline1 = rig->outline2 = rig->shadow1 = rig->shadow2 = rig->mix1 = rig->mix2 = source;
        // Moves the templates far below the columns, to keep them apart from the rows under test.
        rig->template1->transform()->set_anchoredPosition({0, -1000});
        rig->template3->transform()->set_anchoredPosition({0, -1000});
        // The fields are filled before this first frame, so the component finds them set when it
        // starts.
        Step();
    }

    // The row is the child's index in its column, and it must carry an XMeshText. The rows of
    // AddDefault1 and AddDefault3 are checked by their effect components instead.
    Ref<Material> MaterialOf(const Ref<Transform>& column, int row) const {
        return column->GetChild(row)->GetComponent<XGUI::XMeshText>()->fontMaterial();
    }

    Ref<FontTest> rig;
};

TEST_F(TextRig, RowsStackTwentyApartWithTheirOwnMaterialsAndClearing) {
    rig->AddOutline(true);
    rig->AddOutline(false);
    // The children must be gone at once, since no Step comes before the checks.
    rig->Clear1();
    EXPECT_EQ(rig->oulineCount, 0);
    EXPECT_EQ(rig->outlineTrans->childCount(), 0);
    for (int i = 0; i < 3; ++i) rig->AddOutline(i != 1);
    // Clearing has set the count back to 0, so the three new rows stand at 0, -20 and -40. Had the
    // count gone on from 2, the third would stand at -80.
    EXPECT_EQ(rig->outlineTrans->GetChild(2)->anchoredPosition().y, -40);
    const Ref<Material> outline = MaterialOf(rig->outlineTrans, 0);
    EXPECT_NE(outline, rig->outline1);
    EXPECT_TRUE(outline->IsKeywordEnabled("OUTLINE_ON"));
    EXPECT_EQ(outline->GetFloat("_OutlineWidth"), 1);
    EXPECT_EQ(outline->GetFloat("_OutlineWidthEX"), 1);
    EXPECT_EQ(outline->GetColor("_OutlineColor").a, 1);
    // Row 1 was added with false, and its second width must differ from the 1 that true gives.
    EXPECT_NE(MaterialOf(rig->outlineTrans, 1)->GetFloat("_OutlineWidthEX"), 1);

    rig->AddShadow(true);
    const Ref<Material> shadow = MaterialOf(rig->shadowTrans, 0);
    EXPECT_TRUE(shadow->IsKeywordEnabled("UNDERLAY_ON"));
    const float direction = shadow->GetFloat("_UnderlayDirection");
    // The direction is not fixed, so the test checks its range and that it is a whole number.
    EXPECT_TRUE(direction >= 0 && direction <= 319 && direction == std::floor(direction)) << direction;
    EXPECT_GE(shadow->GetFloat("_UnderlayWidth"), 0.5f);
    rig->AddMix(true);
    EXPECT_TRUE(MaterialOf(rig->mixrans, 0)->IsKeywordEnabled("OUTLINE_ON"));
    EXPECT_TRUE(MaterialOf(rig->mixrans, 0)->IsKeywordEnabled("UNDERLAY_ON"));

    rig->AddDefault1();
    rig->AddDefault2();
    rig->AddDefault3();
    // Three rows came before, so the default row is child 3.
    EXPECT_TRUE(rig->outlineTrans->GetChild(3)->GetComponent<Outline>());
    std::vector<Ref<Shadow>> shadows;
    rig->mixrans->GetChild(1)->GetComponents(shadows);
    // The default mix row follows one AddMix row, which makes it child 1, and two of its
    // components count as Shadow.
    EXPECT_EQ(shadows.size(), 2u);
    EXPECT_EQ(rig->mixCount, 2);
    rig->Clear3();
    EXPECT_EQ(rig->mixrans->childCount(), 0);
}

TEST_F(TextRig, ScreenshotOfTheRows) {
    for (int i = 0; i < 4; ++i) {
        rig->AddOutline(i % 2 == 0);
        rig->AddShadow(i % 2 == 0);
        rig->AddMix(i % 2 == 0);
    }
    rig->AddDefault1();
    rig->AddDefault2();
    rig->AddDefault3();
    Step(2);
    const std::string path = SaveScreenshot("text-rig-rows");
    int inked = 0;
    // The sum is compared before the addition, so a pixel adds 0 or 1. Channels are summed as int
    // and cannot overflow: the largest sum is 765.
    for (const Color32 pixel : ScreenPicture().pixels) inked += pixel.r + pixel.g + pixel.b > 120;
    EXPECT_GT(inked, 500) << path;
}

} // namespace
