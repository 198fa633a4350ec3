/*
 * Panels draw through lambdas in the immediate-mode hook, a step runs the hooks, and the tests
 * read the controls recorded by the last pass or the pixels on the screen. Layout rectangles count
 * from the top left, while touches and screen pixels count from the bottom left, so heights are
 * turned over between them. What a lambda captures by reference, such as clicks or field text,
 * must outlive the steps in which its panel is drawn. The Lua fixture adds checks of the same
 * interface from scripts.
 */
#include "engine/immediate/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;

namespace {

/// Runs whatever the test gives it in its immediate-mode hook.
class Panel : public Behaviour {
public:
    std::function<void()> draw;

private:
    void OnImmediateGui() override {
        if (draw) draw();
    }
};

class ImmediateGui : public Testing::WithLua<Testing::WithUi<Testing::RenderFixture>> {
public:
    Ref<Panel> AddPanel(std::string name, std::function<void()> draw) {
        const Ref<Panel> panel = SceneObject::Create(std::move(name))->AddComponent<Panel>();
        panel->draw = std::move(draw);
        return panel;
    }

    // Gives a copy of the first control with this text; with none, Fail throws, so callers never
    // get an empty control. Texts looked up this way should be unique within the pass.
    static GUIControl Find(const std::string& text) {
        for (const GUIControl& control : GUI::lastControls())
            if (control.text == text) return control;
        Fail("no control \"{}\" in the last pass", text);
    }
};

TEST_F(ImmediateGui, LaysOutControlsInAreasAndRowsInHookOrder) {
    const Ref<Panel> first = AddPanel("First", [] {
        GUILayout::Label("top");
        GUILayout::Label("next");
    });
    AddPanel("Second", [] {
        GUILayout::BeginArea(Rect(100, 50, 400, 300));
        GUILayout::BeginHorizontal();
        GUILayout::Label("left", 150);
        GUILayout::Label("right");
        GUILayout::EndHorizontal();
        GUILayout::Space(20);
        GUILayout::Label("below");
        GUILayout::EndArea();
        GUI::set_contentColor(Color::green());
        GUI::Label(Rect(10, 600, 200, 30), "placed");
    });
    Step();

    // Two controls come from First and four from Second; areas, rows and spaces are not recorded.
    const std::vector<GUIControl> controls = GUI::lastControls();
    ASSERT_EQ(controls.size(), 6u);
    EXPECT_EQ(controls[0].text, "top");
    EXPECT_EQ(controls[0].component, first);
    EXPECT_EQ(controls[0].rect.x, 0);
    EXPECT_EQ(controls[0].rect.y, 0);
    EXPECT_GT(Find("next").rect.y, Find("top").rect.y);

    const GUIControl left = Find("left");
    const GUIControl right = Find("right");
    EXPECT_EQ(left.rect.x, 100);
    EXPECT_EQ(left.rect.y, 50);
    EXPECT_EQ(left.rect.width, 150);
    // The row starts at 100 and its first label takes 150, so the second cannot start before 250.
    EXPECT_GE(right.rect.x, 250);
    EXPECT_EQ(right.rect.y, 50);
    EXPECT_GE(Find("below").rect.y, left.rect.yMax() + 20);
    EXPECT_EQ(Find("placed").rect.y, 600);
    EXPECT_EQ(Find("placed").contentColor, Color::green());
    // The colours start white again in every hook.
    EXPECT_EQ(Find("top").contentColor, Color::white());

    // Enabling a panel again puts its hook last, so Second now draws first and First's "next"
    // becomes the sixth control.
    first->set_enabled(false);
    first->set_enabled(true);
    Step();
    EXPECT_EQ(GUI::lastControls().front().text, "left");

    EXPECT_TRUE(Eval<bool>("Host.Engine.GUI.lastControls[1].kind == 'Label'"));
    EXPECT_EQ(Eval<std::string>("Host.Engine.GUI.lastControls[6].component.name"), "First");
}

TEST_F(ImmediateGui, ButtonAnswersAReleaseOverItAndEqualLabelsDoNotClash) {
    std::vector<int> clicks;
    AddPanel("Buttons", [&] {
        if (GUILayout::Button("Same", 200, 100)) clicks.push_back(0);
        if (GUILayout::Button("Same", 200, 100)) clicks.push_back(1);
    });
    Step();
    // Screen positions count from the bottom left.
    const float height = float(Screen::height());
    // The buttons fill heights 0 to 100 and 100 to 200 from the top, so 150 lies in the second.
    // Only the release counts, and equal labels still give index 1 alone.
    TouchDown({100, height - 150});
    EXPECT_TRUE(clicks.empty());
    TouchUp();
    EXPECT_EQ(clicks, std::vector<int>{1});

    // A press that began elsewhere is no click.
    TouchDown({600, height - 50});
    // The finger ends over the first button, where the press would have had to start for a click.
    TouchMove({100, height - 50});
    TouchUp();
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(ImmediateGui, FailingHookIsLoggedAndClosedAndTheNextRuns) {
    AddPanel("Broken", [] {
        // The area and the row are still open when this hook throws, and the next panel must
        // nevertheless start with a layout of its own, at height 0.
        GUILayout::BeginArea(Rect(0, 0, 100, 100));
        GUILayout::BeginHorizontal();
        Fail("out of ink");
    });
    AddPanel("Fine", [] { GUILayout::Label("still here"); });
    Step(2);
    EXPECT_TRUE(TakeError("out of ink"));
    EXPECT_EQ(Find("still here").rect.y, 0);

    // These calls run outside any hook, where there is no pass to draw in, and each error must
    // name its member. Reading lastControls is allowed there.
    for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{
             {"Host.Engine.GUILayout.Label('x')", "GUILayout.Label"},
             {"Host.Engine.GUI.contentColor = Host.Engine.Color(1, 0, 0, 1)", "GUI.contentColor"},
             {"Host.Engine.GUILayout.EndArea()", "GUILayout.EndArea"}})
        EXPECT_NE(LuaError(code).find(name + " can only be called from an immediate-mode hook"), std::string::npos)
            << code;
}

TEST_F(ImmediateGui, TextFieldTakesTypedTextAndHoldsTextEntry) {
    std::string text = "ab";
    AddPanel("Field", [&] { text = GUILayout::TextField(text, 4, 300); });
    Step();
    const float height = float(Screen::height());
    Tap({20, height - 8});
    EXPECT_TRUE(Input::isEnteringText());
    // The limit is 4 characters: "ab" takes "cd" and the rest is dropped. The lambda stores the
    // returned text and passes it in again at the next pass.
    InputQueue::EnterText("cde😀");
    Step(2);
    EXPECT_EQ(text, "abcd");
    EXPECT_EQ(Find("abcd").kind, "TextField");

    Tap({900, height - 600});
    Step();
    EXPECT_FALSE(Input::isEnteringText());
}

TEST_F(ImmediateGui, ALabelAsWideAsItsTextKeepsItsLastCharacterOnItsLine) {
    GUIStyle small = GUI::skin().label;
    small.fontSize = 15;
    constexpr int kRows = 12;
    AddPanel("Rows", [&] {
        GUILayout::BeginArea(Rect(32, 40, 800, 660));
        for (int row = 0; row < kRows; ++row) {
            // Cells of fractional widths put the names at places from which their width comes back a rounding short.
            GUILayout::BeginHorizontal();
            GUILayout::Label({.text = "0.00"}, small, 150 + float(row) * 0.37f);
            GUILayout::Label({.text = fmt::format("A{}.txt", row)}, small);
            GUILayout::EndHorizontal();
        }
        GUILayout::EndArea();
    });
    Step(3);
    const int height = Screen::height();
    const Picture screen = Testing::ScreenPicture();
    for (int row = 0; row < kRows; ++row) {
        const GUIControl name = Find(fmt::format("A{}.txt", row));
        // The last fifth of the label holds the final "t".
        int lit = 0;
        // Rectangle rows count from the top and picture rows from the bottom, so row y is read at
        // height - 1 - y. A final letter moved to a second line would leave this part dark.
        for (int x = int(name.rect.xMax() - name.rect.width / 5); x < int(name.rect.xMax()); ++x)
            for (int y = int(name.rect.y); y < int(name.rect.yMax()); ++y)
                if (screen.At(x, height - 1 - y).r > 128) ++lit;
        EXPECT_GT(lit, 3) << name.text;
    }
}

TEST_F(ImmediateGui, ALabelOfAGivenWidthBreaksOnlyATextWiderThanIt) {
    GUIStyle unbroken = GUI::skin().label;
    unbroken.wordWrap = false;
    // Wide letters put the text's width next to that of its widest characters; a path puts it well below.
    const std::string texts[] = {"WWWWWWWWWWWW", "ui/bundle_007.asset", "a b"};
    // How far a label's width lies from its text's natural width, whether its style wraps, and
    // whether its text must then take more than one line.
    struct Case {
        float extra;
        bool isWrapped;
        bool breaks;
    };
    const Case cases[] = {{1, true, false}, {0.5f, true, false}, {-1, true, true}, {-1, false, false}};
    // First each text at its own width, then at widths about it.
    std::vector<float> natural;
    AddPanel("Labels", [&] {
        GUILayout::BeginArea(Rect(0, 0, 1000, 700));
        for (size_t text = 0; text < std::size(texts); ++text) {
            // The list is filled only after the first step, so that step measures the three texts
            // and the second draws each of them at the four widths.
            if (natural.empty()) {
                GUILayout::Label(texts[text]);
                continue;
            }
            for (const Case& row : cases)
                GUILayout::Label({.text = texts[text]}, row.isWrapped ? GUI::skin().label : unbroken,
                                 natural[text] + row.extra);
        }
        GUILayout::EndArea();
    });
    Step();
    for (const GUIControl& control : GUI::lastControls()) natural.push_back(control.rect.width);
    ASSERT_EQ(natural.size(), std::size(texts));

    Step();
    const std::vector<GUIControl> controls = GUI::lastControls();
    ASSERT_EQ(controls.size(), std::size(texts) * std::size(cases));
    for (size_t index = 0; index < controls.size(); ++index) {
        // Controls come text by text, four cases each: index 5 is text 1 (5 / 4) with case 1 (5 %
        // 4).
        const Case& row = cases[index % std::size(cases)];
        EXPECT_EQ(controls[index].rect.width, natural[index / std::size(cases)] + row.extra);
        // One line is 14 high, so more than that shows a break.
        if (row.breaks)
            EXPECT_GT(controls[index].rect.height, 14) << controls[index].text << " " << row.extra;
        else
            EXPECT_EQ(controls[index].rect.height, 14) << controls[index].text << " " << row.extra;
    }
}

TEST_F(ImmediateGui, DrawsOverTheSceneWithChineseText) {
    const Ref<Texture2D> white = Texture2D::whiteTexture();
    AddPanel("Panel", [&] {
        GUI::set_backgroundColor(Color(0, 0, 0.6f, 1));
        GUI::Button(Rect(40, 40, 300, 80), "资源 Assets ℃");
        GUIStyle big = GUI::skin().label;
        big.fontSize = 40;
        GUI::Label(Rect(40, 200, 600, 60), {.text = "<color=#FF0000>红色</color> 日志 Log"}, big);
        GUI::set_contentColor(Color::green());
        GUI::DrawTexture(Rect(40, 300, 100, 20), white);
    });
    Step(3);
    Testing::SaveScreenshot("immediate_gui");

    const float height = float(Screen::height());
    // The button's background, the green bar and red text from its tag.
    EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(45, int(height) - 45), Color32(0, 0, 60), 8));
    EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(90, int(height) - 310), Color32(0, 255, 0)));
    int red = 0;
    const Picture screen = Testing::ScreenPicture();
    // These columns and rows lie inside the label's rectangle, 200 to 260 from the top, and the
    // thresholds take red pixels but not the white text after the tag.
    for (int x = 40; x < 120; ++x)
        for (int y = int(height) - 260; y < int(height) - 200; ++y)
            if (const Color32 pixel = screen.At(x, y); pixel.r > 150 && pixel.g < 80) ++red;
    EXPECT_GT(red, 30);
    // The skin's own size stays 14 over three frames, though a copy of its label style was set to
    // 40.
    EXPECT_EQ(Find("资源 Assets ℃").fontSize, 14);
}

TEST_F(ImmediateGui, DrawsWhatTheBuiltInFontLeavesEmpty) {
    AddPanel("Panel", [&] {
        GUIStyle big = GUI::skin().label;
        big.fontSize = 60;
        GUI::Label(Rect(40, 40, 600, 80), {.text = "30℃ 温度"}, big);
        GUI::set_contentColor(Color::green());
        GUI::Label(Rect(40, 200, 200, 80), {.text = "℃ǎ"}, big);
    });
    Step(3);
    Testing::SaveScreenshot("immediate_gui_fallback");

    const int height = Screen::height();
    int green = 0;
    const Picture screen = Testing::ScreenPicture();
    for (int x = 40; x < 240; ++x)
        for (int y = height - 280; y < height - 200; ++y)
            if (const Color32 pixel = screen.At(x, y); pixel.g > 150 && pixel.r < 100) ++green;
    // The second label is the only green thing on the screen, so the green pixels in its rectangle
    // show that ink was drawn for its two characters.
    EXPECT_GT(green, 400);
}

} // namespace
