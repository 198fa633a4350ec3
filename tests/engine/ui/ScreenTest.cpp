/*
 * Loads a settings screen from a prefab and works it with simulated touches at two screen sizes.
 * The fixture's constructor sets the resolution, instantiates the prefab, gives its images sprites
 * made in code and fills the list with rows. The single test then goes through the controls in one
 * fixed order, and later checks lean on what earlier steps left behind, such as the click count
 * and the open dropdown. Expected values are in canvas units, so finger travel is multiplied by
 * the canvas scale.
 */
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/InputField.h"
#include "tests/support/Places.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

#include <fstream>

using namespace Engine;

namespace {

/// A white disc with a darker rim. Sliced, it makes a frame with round corners.
Ref<Sprite> Disc(int size, float border) {
    // `border` is the margin that slicing leaves unstretched: with size 24 and border 11 just the
    // middle 24 - 2 * 11 = 2 pixels stretch.
    const Ref<Texture2D> texture = New<Texture2D>(size, size);
    const float radius = float(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Depth is measured inwards from the rim at the pixel's centre. It is negative outside
            // the disc, which clamps to alpha 0, and below 1 it gives a soft edge about one pixel
            // wide.
            const float depth = radius - Vector2::Distance({float(x) + 0.5f, float(y) + 0.5f}, {radius, radius});
            const float shade = depth < 3 ? 0.6f : 1;
            texture->SetPixel(x, y, {shade, shade, shade, Math::Clamp01(depth)});
        }
    }
    texture->set_wrapMode(TextureWrapMode::Clamp);
    texture->Apply();
    return New<Sprite>(texture, Rect(0, 0, float(size), float(size)), Vector2(0.5f, 0.5f), 100,
                       Vector4::one() * border);
}

class SettingsScreen : public Testing::WithUi<Testing::RenderFixture>, public testing::WithParamInterface<int> {
public:
    SettingsScreen() {
        Screen::SetResolution(GetParam(), GetParam() == 1280 ? 720 : 1080);
        AddEventSystem();
        std::ifstream file(Testing::SourceFolder() / "tests/engine/ui/Settings.prefab");
        root = Templates::FromJson({std::istreambuf_iterator<char>(file), {}})->Instantiate()->transform();

        const Ref<Sprite> frame = Disc(24, 11);
        const Ref<Sprite> disc = Disc(96, 0);
        // The tag is tested first, so a round image gets the disc even when it is of the sliced
        // type. An image that is neither loses its sprite.
        for (const Ref<Image>& image : root->GetComponentsInChildren<Image>(true))
            image->set_sprite(image->CompareTag("Round") ? disc : image->type() == ImageType::Sliced ? frame : nullptr);
        const Ref<Transform> row = root->Find("List/View/Content/Row");
        for (int i = 1; i < 30; ++i)
            Instantiate(row, row->parent())
                ->GetComponentInChildren<TextLabel>()
                ->set_text(fmt::format("任务 Quest {}", i));
        Step();
    }

    template <class T> Ref<T> The() { return root->GetComponentInChildren<T>(); }

    Ref<Transform> root;
};

TEST_P(SettingsScreen, IsOperatedByTouches) {
    const float scale = The<Canvas>()->scaleFactor();
    int clicks = 0;
    // The counter is attached to the disabled button too, so the total of 1 below also shows that
    // tapping that one does nothing.
    for (const Ref<Button>& button : root->GetComponentsInChildren<Button>()) button->onClick.Add([&] { ++clicks; });
    // The field comes last because the text entered next goes to whatever is being edited.
    for (const char* name : {"Button", "Disabled", "Toggle", "Field"}) Tap(root->Find("Panel")->Find(name));
    InputQueue::EnterText("勇者 Arin");
    Step(2);
    EXPECT_TRUE(The<Toggle>()->isOn());
    EXPECT_EQ(The<InputField>()->text(), "勇者 Arin");

    const Vector2 handle = CentreOf(The<Slider>()->handleRect()) + Vector2(8, 0);
    const Vector2 list = CentreOf(root->Find("List"));
    const Ref<ScrollRect> scroll = root->Find("List")->GetComponent<ScrollRect>();
    TouchDown(handle, 0);
    TouchDown(list, 1);
    // Both fingers move in the same loop, which checks that each drag stays with its own touch.
    // The list's finger travels 5 * 45 = 225 units and the content is expected at 180, four of the
    // five steps.
    for (float step = 1; step <= 5; ++step) {
        InputQueue::TouchMove(0, handle + Vector2(51, 0) * step * scale);
        TouchMove(list + Vector2(0, 45) * step * scale, 1);
    }
    EXPECT_NEAR(The<Slider>()->value(), 0.7f, 0.001f);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 180, 0.01f);
    StepSeconds(1);
    TouchUp(0);
    TouchUp(1);
    EXPECT_EQ(clicks, 1);

    const Ref<Dropdown> dropdown = The<Dropdown>();
    Tap(dropdown->transform());
    Tap(dropdown->transform()->Find("List/Content/Item 2"));
    EXPECT_EQ(dropdown->captionText()->text(), "高 High");
    EXPECT_FALSE(dropdown->isOpen());
    // Opened again on purpose: the screenshot shows the list, and the tap at the end needs it
    // open.
    Tap(dropdown->transform());
    StepSeconds(0.2);
    Testing::SaveScreenshot(fmt::format("settings_{}", GetParam()));

    // The first row in view is cut by the mask: above the view there is only the frame.
    const Vector2 edge = scroll->viewport->TransformPoint({0, scroll->viewport->rect().yMax()}).xy();
    const Ref<Texture2D> picture = Screen::Capture();
    EXPECT_EQ(Color32(picture->GetPixel(int(edge.x), int(edge.y) - 3)), Color32(0x50, 0x68, 0x88));
    EXPECT_EQ(Color32(picture->GetPixel(int(edge.x), int(edge.y) + 3)), Color32(0x34, 0x44, 0x5C));

    Tap(root->Find("Panel/Button"));
    EXPECT_FALSE(dropdown->isOpen());
    // The tap on the button closed the dropdown and went no further, so the count is still the one
    // from the start.
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, SettingsScreen, testing::Values(1280, 2340));

} // namespace
