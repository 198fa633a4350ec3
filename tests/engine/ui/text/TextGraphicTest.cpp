/*
 * Draws both kinds of text, plain graphics and sprites on a canvas and judges the result by the
 * pixels on the screen. The base fixture builds the canvas with a grey backdrop, places items in
 * screen pixels and counts pixels near a colour. A second fixture derives from it and puts an
 * input field on a label, feeding it through the input queue. Changes take effect when frames are
 * stepped, so tests step before they look at the screen or at what input has done.
 */
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Raycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/MeshText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextSprites.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

namespace Engine {
namespace {

class TextGraphicTest : public Testing::WithLua<Testing::RenderFixture> {
protected:
    TextGraphicTest() {
        root->AddComponent<Canvas>();
        root->AddComponent<Raycaster>();
        root->AddComponent<EventSystem>();
        root->AddComponent<InputModule>();
        // Added first, so that later items draw over it. Its grey is 51 in each channel, 153 away
        // from black in total, so CountPixels does not take the backdrop for black.
        Add<Graphic>({0, 0, 1280, 720})->set_color({0.2f, 0.2f, 0.2f});
    }

    /// `area` is in screen pixels.
    template <class T> Ref<T> Add(Rect area) {
        const auto object = SceneObject::Create("Item");
        object->transform()->SetParent(root->transform(), false);
        // With the first three arguments zero, the position is the item's lower left corner in
        // screen pixels. The test that moves graphics relies on this when it sets the anchored
        // position.
        object->transform()->SetRect({}, {}, {}, area.position(), area.size());
        return object->AddComponent<T>();
    }

    template <class T> Ref<T> AddText(Rect area, const std::string& text, int size) {
        const auto label = Add<T>(area);
        label->set_text(text);
        label->set_fontSize(size);
        return label;
    }

    static int CountPixels(Rect area, Color32 color) {
        const Picture screen = Testing::ScreenPicture();
        int count = 0;
        for (int y = area.yMin(); y < area.yMax(); ++y) {
            for (int x = area.xMin(); x < area.xMax(); ++x) {
                const Color32 pixel = screen.At(x, y);
                // The three channel differences are added up and alpha is left out. The limit of
                // 80 lets in edge pixels that are slightly blended with what lies behind them.
                count += std::abs(pixel.r - color.r) + std::abs(pixel.g - color.g) + std::abs(pixel.b - color.b) < 80;
            }
        }
        return count;
    }

    // One square sprite, which markup can reach as index 0 or by the name `square`. At font size
    // 100 it covers 100 by 100 pixels.
    static Ref<TextSprites> WhiteSquare() {
        const auto sprites = New<TextSprites>();
        sprites->texture = Texture2D::whiteTexture();
        sprites->sprites = {{"square", {0, 0, 1, 1}}};
        return sprites;
    }

    // Initialised before the constructor's body runs, which already adds components to it.
    Ref<SceneObject> root = SceneObject::Create("Root");
};

TEST_F(TextGraphicTest, BothKindsDrawChineseAndEnglishWithTheirTags) {
    const std::string text =
        "Quick <b>bold</b> <i>italic</i> <color=#00ff00>绿色的勇者</color>，欢迎来到<size=150%>世界</size>！Jumpy quartz";
    float top = 720;
    // The heights add up to (14 + 20 + 28 + 44) * 4.2 = 445.2, so the rows end at 274.8, just
    // above the 270 from which green is counted.
    for (const int size : {14, 20, 28, 44}) {
        const float height = size * 4.2f;
        top -= height;
        AddText<Text>({20, top, 600, height}, text, size);
        AddText<MeshText>({660, top, 600, height}, text, size);
    }
    AddText<Text>({20, 120, 600, 90}, "描边 Outline", 60)->AddComponent<Outline>()->set_effectColor(Color::blue());
    const auto fancy =
        AddText<MeshText>({660, 20, 600, 230}, "渐变 <u>Link</u> <s>old</s> <sprite=0>\n<size=120>大 Ag", 60);
    fancy->set_spriteAsset(WhiteSquare());
    fancy->set_enableVertexGradient(true);
    fancy->set_colorMode(GradientMode::Vertical);
    fancy->set_colorGradient({.topLeft = Color::yellow(), .bottomLeft = Color::red()});
    fancy->set_outlineWidth(0.6f);
    fancy->set_outlineColor(Color::blue());
    fancy->set_underlayColor(Color::black());
    Step();
    Testing::SaveScreenshot("text");

    const int plain = CountPixels({0, 270, 640, 450}, Color::green());
    EXPECT_GT(plain, 1500);
    // The two kinds need not match pixel for pixel, so the right half may differ from the left by
    // a quarter.
    EXPECT_NEAR(CountPixels({640, 270, 640, 450}, Color::green()), plain, plain / 4);
    // Counted from x = 640 on, because the outlined label on the left is blue as well.
    EXPECT_GT(CountPixels({640, 0, 640, 260}, Color::blue()), 2000);
    EXPECT_GT(CountPixels({640, 0, 640, 260}, Color::black()), 1000);
}

TEST_F(TextGraphicTest, BothKindsDrawWhatTheBuiltInFontLeavesEmpty) {
    AddText<Text>({20, 600, 600, 100}, " 温度：30℃", 60);
    AddText<MeshText>({660, 600, 600, 100}, " 温度：30℃", 60);
    AddText<Text>({20, 400, 300, 100}, "℃ǎ", 80)->set_color(Color::green());
    AddText<MeshText>({660, 400, 300, 100}, "℃ǎ", 80)->set_color(Color::green());
    Step();
    Testing::SaveScreenshot("text_fallback");
    // The built-in font has no outlines for these two characters, so this much green can come only
    // from the fallback font. The row at 600 lies outside both areas and is there for the
    // screenshot.
    EXPECT_GT(CountPixels({0, 400, 640, 100}, Color::green()), 800);
    EXPECT_GT(CountPixels({640, 400, 640, 100}, Color::green()), 800);
}

TEST_F(TextGraphicTest, AMeshTextFollowsItsMaterialAndRebuildsOnlyOnChange) {
    const Rect area(0, 0, 200, 100);
    const auto label = AddText<MeshText>(area, "勇者", 60);
    // The label gets a material of its own, made from its present one, so the edits below are not
    // made on the material it began with.
    const auto material = New<Material>(label->fontMaterial());
    label->set_fontMaterial(material);
    Step();
    // Taken after the first frame, since building the label for the first time counts as well.
    const auto rebuilds = Graphic::rebuildCount();
    label->set_text("勇者");
    Step();
    EXPECT_EQ(Graphic::rebuildCount(), rebuilds);

    // Changed behind the label's back, on the material itself: the label has to notice without any
    // of its setters being called.
    material->EnableKeyword("OUTLINE_ON");
    material->SetColor("_OutlineColor", Color::red());
    Step();
    EXPECT_GT(CountPixels(area, Color::red()), 500);
    label->set_outlineColor(Color::blue());
    Step();
    EXPECT_GT(CountPixels(area, Color::blue()), 500);
    // The label's own setter replaces the colour that was put on the material, so no red may
    // remain.
    EXPECT_EQ(CountPixels(area, Color::red()), 0);
}

TEST_F(TextGraphicTest, SpritesTakeTintAndGradientOnRequest) {
    const Rect area(0, 0, 200, 200);
    const auto label = AddText<MeshText>(area, "<sprite name=\"square\">", 100);
    label->set_spriteAsset(WhiteSquare());
    label->set_color(Color::yellow());
    Step();
    // The label is yellow, yet the sprite stays white until tinting is asked for.
    EXPECT_NEAR(CountPixels(area, Color::white()), 100 * 100, 200);

    label->set_tintAllSprites(true);
    label->set_enableSpriteGradient(true);
    label->set_spriteGradientBottom(Color::red());
    Step();
    // The sprite fills y from 100 to 200. Near its top the tint shows unchanged, and near its
    // bottom yellow times red leaves red.
    EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(50, 195), Color::yellow(), 20));
    EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(50, 104), Color::red(), 20));
}

// A graphic that has only moved is moved where its vertices lie; one that changes too is batched again.
TEST_F(TextGraphicTest, MovedGraphicsAreDrawnWhereTheyGo) {
    const auto square = Add<Graphic>({100, 100, 50, 50});
    square->set_color(Color::red());
    const auto label = AddText<MeshText>({100, 300, 200, 200}, "<sprite name=\"square\">", 100);
    label->set_spriteAsset(WhiteSquare());
    Step();
    for (const float x : {300.f, 500.f, 700.f}) {
        SCOPED_TRACE(x);
        square->transform()->set_anchoredPosition({x, 100});
        label->transform()->set_anchoredPosition({x, 300});
        Step();
        EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(int(x) + 25, 125), Color::red()));
        EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(int(x) - 75, 125), Color(0.2f, 0.2f, 0.2f)));
        // The whole square has to lie inside the label's new area, 100 * 100 pixels, and not just
        // a part of it.
        EXPECT_NEAR(CountPixels({x, 300, 200, 200}, Color::white()), 100 * 100, 200);
    }
    square->transform()->set_anchoredPosition({100, 100});
    square->set_color(Color::blue());
    Step();
    EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(125, 125), Color::blue()));
}

TEST_F(TextGraphicTest, ScriptsFindLinksOnEveryLineThatTheyCover) {
    // The label is 60 wide, room for three ideographs of 20, so the link's two characters fall on
    // different lines. The first line, around y = 190, ends with one at x 140 to 160. The second,
    // around y = 165, begins with the other at x = 100. The last two points hit the characters
    // before and after the link, which must give nil.
    SetGlobal("label", Add<MeshText>({100, 100, 60, 100}));
    RunLua(R"(
        local Vector2 = Host.Engine.Vector2
        label.fontSize, label.text = 20, '获得<link="item:7">屠<b>龙</b></link>了'
        assert(label.lineCount == 2 and label.preferredWidth > 100)
        local link = label:FindLink(Vector2(150, 190), nil)
        assert(link.id == "item:7" and link.text == "屠龙")
        assert(label:FindLink(Vector2(110, 165), nil).id == "item:7")
        assert(label:FindLink(Vector2(110, 190), nil) == nil and label:FindLink(Vector2(130, 165), nil) == nil)
    )");
}

class InputFieldTest : public TextGraphicTest {
protected:
    InputFieldTest() {
        field->set_textComponent(label);
        field->set_placeholder(placeholder);
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        Step();
    }
    // The engine shuts down after `ended` is gone, and that ends an edit.
    ~InputFieldTest() override { field->onEndEdit.Clear(); }

    // Both events are queued before time runs, so the press and release need no frame between
    // them. Editing has begun by the time this returns.
    void Tap(Vector2 point) {
        InputQueue::TouchDown(0, point);
        InputQueue::TouchUp(0);
        StepSeconds(0.6);
    }
    void Enter(const std::string& text) {
        InputQueue::EnterText(text);
        Step();
    }
    void Press(KeyCode key) {
        InputQueue::KeyDown(key);
        InputQueue::KeyUp(key);
        Step(2);
    }

    /// Five ideographs wide and two lines high.
    Ref<Text> label = AddText<Text>({100, 100, 101, 50}, "", 20);
    // The field sits on the same object as its label, so `label` has to be declared before it.
    Ref<InputField> field = label->AddComponent<InputField>();
    Ref<Text> placeholder = AddText<Text>({100, 200, 101, 50}, "Name", 20);
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, IsEditedByTouchAndKeys) {
    int changes = 0;
    field->onValueChanged = [&](const std::string&) { ++changes; };
    // No edit has begun, so this text must go nowhere. It would show up in the change count below.
    Enter("ignored");
    Tap({150, 140});
    EXPECT_TRUE(Input::isEnteringText());
    InputQueue::Compose("ni");
    Step();
    // Text still being composed is shown in the label and hides the placeholder, but it is not
    // counted as a change.
    EXPECT_EQ(label->text(), "ni");
    EXPECT_FALSE(placeholder->enabled());
    Enter("你好😀");
    Press(KeyCode::Backspace);
    // The label starts at x = 100 and its cells are 20 wide, so 122 is next to the boundary at 120
    // and puts the caret between the two ideographs.
    Tap({122, 140});
    Enter("<b>");
    Press(KeyCode::Return);
    EXPECT_EQ(ended, std::vector<std::string>{"你<b>好"});
    // One change each for the entered text, the backspace, which takes the whole emoji, and the
    // inserted `<b>`.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(Input::isEnteringText());

    field->BeginEditing();
    // Beginning an edit from code lets the first text replace the old one. Escape then puts the
    // old text back and still reports an end.
    Enter("new");
    EXPECT_EQ(field->text(), "new");
    Press(KeyCode::Escape);
    EXPECT_EQ(ended.back(), "你<b>好");
    Tap({150, 140});
    Tap({900, 600});
    // Return, Escape and the tap outside the field have each ended one edit.
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(InputFieldTest, ScrollsToItsCaret) {
    Tap({150, 140});
    Enter("一二三四五六七");
    // Five of the seven ideographs fit, and the caret at the end pulls the last five into view.
    EXPECT_EQ(label->text(), "三四五六七");
    Press(KeyCode::Home);
    EXPECT_EQ(label->text(), "一二三四五");

    field->multiLine = true;
    Press(KeyCode::End);
    Press(KeyCode::Return);
    Enter("八");
    // The text now takes three lines: five ideographs, then two, then the new one. The label has
    // room for two, so the first is scrolled out.
    EXPECT_EQ(label->text(), "六七\n八");
    Press(KeyCode::Up);
    Press(KeyCode::Up);
    EXPECT_EQ(label->text(), "一二三四五六七");
    // From behind the first character of the third line, each step up keeps the column, so the
    // caret ends behind the first character of the first line. The wrap between the two lines
    // shown is no newline, which is why the label's text has none.
    EXPECT_EQ(field->caretPosition(), 1);
}

TEST_F(InputFieldTest, TakesOnlyWhatItsContentAllows) {
    const struct {
        InputContent content;
        const char *typed, *kept, *shown;
    } cases[] = {
        {InputContent::Standard, "a\nb 好cde", "ab 好c", "ab 好c"},
        {InputContent::Integer, "-1.-2x", "-12", "-12"},
        {InputContent::Decimal, "1.2.3", "1.23", "1.23"},
        {InputContent::Alphanumeric, "a_1 好B", "a1B", "a1B"},
        {InputContent::Password, "密码1", "密码1", "***"},
    };
    // Counts characters, not bytes: in the first case the newline is dropped and `ab 好c` is
    // exactly five.
    field->characterLimit = 5;
    for (const auto& [content, typed, kept, shown] : cases) {
        field->contentType = content;
        // The content type is set first because the text is filtered as it is set.
        field->set_text(typed);
        EXPECT_EQ(field->text(), kept);
        EXPECT_EQ(label->text(), shown);
    }
}

TEST_F(InputFieldTest, SurvivesAListenerThatDestroysIt) {
    field->onValueChanged = [this](const std::string&) { field->sceneObject()->DestroyImmediate(); };
    Tap({150, 140});
    // Queued without a step, so both texts arrive in the same frame: the first destroys the field,
    // and the second must find nothing to edit.
    InputQueue::EnterText("a");
    Enter("b");
    EXPECT_FALSE(field);
    EXPECT_FALSE(Input::isEnteringText());
}

} // namespace
} // namespace Engine
