/*
 * Checks the sizes and positions that layout groups, fitters and grids give to their children. The
 * tests build a small hierarchy, let a frame or an immediate rebuild run the layout, and compare
 * the children's places as text. They also check that a settled layout causes no further work and
 * that infinite sizes are refused without disturbing other layouts.
 */
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "tests/support/UiFixture.h"

using namespace Engine;

namespace {

using Layouts = Testing::UiFixture;

/// "left,top widthxheight" of each active child, from the parent's top left.
std::string Places(const Ref<Transform>& parent) {
    std::string text;
    for (const Ref<Transform>& child : parent->GetChildren()) {
        if (!child->sceneObject()->activeSelf()) continue;
        const Rect rect = RectGeometry::BoundsIn(parent, child);
        text += fmt::format("{}{},{} {}x{}", text.empty() ? "" : "; ", Math::RoundToInt(rect.x - parent->rect().x),
                            Math::RoundToInt(parent->rect().yMax() - rect.yMax()), Math::RoundToInt(rect.width),
                            Math::RoundToInt(rect.height));
    }
    return text;
}

// Padding and spacing take 20. At width 50 the minimums 20 and 40 overflow the row. At 100 there
// are 80 for the children, 20 above the minimums and half of the 40 they still want, so the first
// gets 20 + 40 / 2 = 40. At 200 both have their preferred size, and the spare 80 goes to the
// flexible second child: 40 + 80 = 120.
TEST_F(Layouts, ARowGivesMinimumThenPreferredThenFlexibleSizes) {
    const Ref<Transform> row = Build(R"({"components": {"HorizontalLayoutGroup": {"spacing": 10,
        "padding": {"left": 5, "right": 5, "top": 2}, "childControlWidth": true, "childControlHeight": true}},
        "children": [
        {"rect": {}, "components": {"LayoutElement": {"minWidth": 20, "preferredWidth": 60, "preferredHeight": 30}}},
        {"rect": {}, "components": {"LayoutElement": {"minWidth": 40, "flexibleWidth": 1, "flexibleHeight": 1}}}]})");
    for (const auto& [width, places] :
         {std::pair(50, "5,2 20x30; 35,2 40x98"), {100, "5,2 40x30; 55,2 40x98"}, {200, "5,2 60x30; 75,2 120x98"}}) {
        row->set_sizeDelta({float(width), 100});
        Step();
        EXPECT_EQ(Places(row), places);
    }
    EXPECT_EQ(Layout::GetMinSize(row, RectAxis::Horizontal), 80);
    // The second child sets no preferred width, so its minimum of 40 stands in: 60 + 40 + 20 =
    // 120.
    EXPECT_EQ(Layout::GetPreferredSize(row, RectAxis::Horizontal), 120);
}

// Children are centred in the default width of 100, so one that is 20 wide starts at (100 - 20) /
// 2 = 40, and each top is the sum of the heights above it.
TEST_F(Layouts, AFittedColumnFollowsItsChildrenWithinTheFrameAndThenRests) {
    const Ref<Transform> column = Build(R"({"components": {"Image": {}, "SizeFitter": {"verticalFit": "PreferredSize"},
        "VerticalLayoutGroup": {"childAlignment": "UpperCenter"}},
        "children": [{"rect": {"size": [20, 10]}}, {"rect": {"size": [40, 20]}}, {"rect": {"size": [60, 30]}}]})");
    Step();
    EXPECT_EQ(Places(column), "40,0 20x10; 30,10 40x20; 20,30 60x30");

    column->GetChild(0)->sceneObject()->SetActive(false);
    column->GetChild(1)->set_sizeDelta({40, 25});
    Step();
    EXPECT_EQ(Places(column), "30,0 40x25; 20,25 60x30");
    // An ignored child still exists but takes no room, leaving the height of the last one.
    column->GetChild(1)->AddComponent<LayoutElement>()->set_ignoreLayout(true);
    Step();
    EXPECT_EQ(column->rect().height, 30);

    const int64_t rebuilds = Graphic::rebuildCount();
    // Once settled, further frames must not rebuild the column's Image, as a layout that kept
    // writing sizes would cause.
    Step(2);
    EXPECT_EQ(Graphic::rebuildCount(), rebuilds);
}

// The column narrows the grid from 500 to 100 first. Two cells of 45 then fit in a row, so five
// cells need three rows of 10. Heights computed from the old width would give one row and a height
// of 10.
TEST_F(Layouts, HeightsFollowTheWidthsOfNestedLayoutsInOneImmediateRebuild) {
    const Ref<Transform> outer = Build(R"({"components": {"SizeFitter": {"verticalFit": "PreferredSize"},
        "VerticalLayoutGroup": {"childControlWidth": true, "childForceExpandWidth": true}}, "children": [
        {"rect": {"size": [500, 1]},
         "components": {"GridLayoutGroup": {"cellSize": [45, 10]}, "SizeFitter": {"verticalFit": "MinSize"}},
         "children": [{"rect": {}}, {"rect": {}}, {"rect": {}}, {"rect": {}}, {"rect": {}}]}]})");
    Layout::RebuildNow(outer);
    EXPECT_EQ(outer->rect().height, 30);
}

TEST_F(Layouts, AnInfiniteWidthIsRefusedWhereItLandsWithOneLinePerObjectAndMember) {
    constexpr const char* kRow = R"({"name": "Box", "components": {"HorizontalLayoutGroup": {"spacing": 5,
        "childControlWidth": true, "childControlHeight": true}, "SizeFitter": {"horizontalFit": "PreferredSize",
        "verticalFit": "PreferredSize"}}, "children": [
        {"name": "I1", "rect": {}, "components": {"LayoutElement": {"preferredWidth": 20, "preferredHeight": 10}}},
        {"name": "I2", "rect": {}, "components": {"LayoutElement": {"preferredWidth": 30, "preferredHeight": 10}}},
        {"name": "I3", "rect": {}, "components": {"LayoutElement": {"preferredWidth": 40, "preferredHeight": 10}}},
        {"name": "I4", "rect": {}, "components": {"LayoutElement": {"preferredWidth": 50, "preferredHeight": 10}}}]})";
    const Ref<Transform> box = Build(kRow);
    // The expected error lines contain the object's name, so it is set explicitly.
    box->sceneObject()->set_name("Box");
    // A second canvas holds a healthy copy of the row, to show that the failure of one layout does
    // not stop another.
    const Ref<Transform> other = SceneObject::Create("Other")->AddComponent<Canvas>()->transform();
    const Ref<SceneObject> made = Templates::FromJson(kRow);
    const Ref<Transform> fine = made->Instantiate(other)->transform();
    made->DestroyImmediate();
    Step();
    EXPECT_EQ(Places(box), "0,0 20x10; 25,0 30x10; 60,0 40x10; 105,0 50x10");

    const Ref<LayoutElement> third = box->GetChild(2)->GetComponent<LayoutElement>();
    // The infinite width makes the box's own size infinite and pushes I4 to an infinite position.
    // These values are refused along with the placement of I3, and the old ones remain.
    third->set_minWidth(std::numeric_limits<float>::infinity());
    third->set_preferredWidth(std::numeric_limits<float>::infinity());
    // Repeats the failing layout for 30 frames; the checks below require that a given error
    // appears once in spite of that.
    for (int pass = 0; pass < 30; ++pass) {
        Layout::MarkForRebuild(box);
        fine->GetChild(pass % 4)->GetComponent<LayoutElement>()->set_preferredWidth(float(20 + pass));
        Step();
    }
    const std::vector<std::string> errors = TakeErrors();
    std::vector<std::string> seen;
    for (const std::string& error : errors) {
        EXPECT_EQ(std::ranges::count(errors, error), 1) << error;
        seen.push_back(error.substr(0, error.find(" was not set")));
    }
    // Sorted so that the comparison does not depend on the order in which the errors were raised.
    std::ranges::sort(seen);
    EXPECT_EQ(fmt::format("{}", fmt::join(seen, ", ")),
              "Transform.inset of 'I3', Transform.inset of 'I4', Transform.size of 'Box'");
    // The row shrinks its other items toward their minimum widths, as it would for any width too large for it, and
    // what was refused stays where it was.
    EXPECT_EQ(Places(box), "0,0 0x10; 5,0 0x10; 60,0 40x10; 105,0 50x10");
    // The last writes to the four children are 20 plus passes 28, 29, 26 and 27, to which three
    // gaps of 5 are added.
    EXPECT_EQ(fine->rect().width, 48 + 49 + 46 + 47 + 3 * 5);
}

// In a width of 100, cells of 20 with gaps of 50 fit twice (90), so the third starts a new row at
// 10 + 5 = 15. The second and third cases show a fixed count of 2 by default, filled down the
// columns or from the lower right corner. A count of 0 acts as 1 and gives a single column.
TEST_F(Layouts, AGridFillsFromItsCornerAlongItsAxis) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("spacing": [50, 5])", "0,0 20x10; 70,0 20x10; 0,15 20x10"},
        {R"("constraint": "FixedRowCount", "startAxis": "Vertical")", "0,0 20x10; 0,10 20x10; 20,0 20x10"},
        {R"("constraint": "FixedColumnCount", "startCorner": "LowerRight", "childAlignment": "LowerRight")",
         "80,90 20x10; 60,90 20x10; 80,80 20x10"},
        {R"("constraint": "FixedColumnCount", "constraintCount": 0)", "0,0 20x10; 0,10 20x10; 0,20 20x10"},
    };
    for (const auto& [settings, places] : cases) {
        // Each settings text follows a trailing comma in the JSON, so it must hold at least one
        // member.
        const Ref<Transform> grid = Build(std::string(R"({"children": [{"rect": {}}, {"rect": {}}, {"rect": {}}],
            "components": {"GridLayoutGroup": {"cellSize": [20, 10], )") +
                                          settings + "}}}");
        Step();
        EXPECT_EQ(Places(grid), places);
    }
}

} // namespace
