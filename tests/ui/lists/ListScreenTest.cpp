/*
 * Draws a tree list, a tab list and a ring carousel, and checks them by the colour of single
 * pixels. `Row` writes the JSON of a row template, which the tree and the tabs share, and `At`
 * reads a pixel by its distance from the middle of the screen. A script sets the data, waits until
 * the movement is over, and the pixels are then read from the finished picture. The probe points
 * follow from the heights and gaps in the layouts, so changing one means working out the other
 * again.
 */
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

// The middle at (640, 360) ties the probes to a screen of 1280 by 720.
class ListScreens : public WithInterface<RenderFixture> {
public:
    /// Counted from the middle of the screen, upwards.
    static Color32 At(int x, int y) { return ScreenPixel(640 + x, 360 + y); }
};

/// A row: a blue band that turns yellow while selected, with its title at the left.
std::string Row(const std::string& name, const std::string& band) {
    // The order of the children matters: "Sel" covers the band when it is shown, and "Text" comes
    // after it so that the title stays readable. The template is inactive, so it does not appear
    // as a row itself. Both arguments are pasted in without escaping and must not contain quotes.
    return R"({"name": ")" + name +
           R"(", "active": false, "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [300, 36]},
        "components": {"Image": {"color": ")" +
           band + R"("}, "XButton": {"selectedSceneObject": "Sel"}},
        "children": [{"name": "Sel", "rect": {"size": [300, 36]}, "components": {"Image": {"color": "#E0C020"}}},
                     {"name": "Text", "rect": {"size": [280, 36]}, "components": {"XMeshText": {"fontSize": 24,
                      "alignment": "MiddleLeft", "color": "#FFFFFF"}}}]})";
}

TEST_F(ListScreens, ATreeWithAnOpenBranchAndASelectedRow) {
    Show(R"({"rect": {"size": [320, 400]}, "components": {"Image": {"color": "#101820"},
        "XListTreeView": {"templates": [{"template": "Top", "gap": [0, 4]}, {"template": "Leaf", "gap": [0, 2]}]}},
        "children": [)" +
         Row("Top", "#2050A0") + "," + Row("Leaf", "#306040") + "]}");
    // The selection path counts from 0 at each level: "0_1" is the second child of the first
    // branch, Bows. The long wait lets the branch finish opening before the picture is taken.
    PlayLua(R"(
        local tree = root:GetComponent(XGUI.XListTreeView)
        tree:SetData('{"list": [{"title": "Weapons", "list": [{"title": "Swords"}, {"title": "Bows"}, ' ..
            '{"title": "Staves"}]}, {"title": "Armour", "list": [{"title": "Helmets"}]}, {"title": "Potions"}]}')
        wait(3)
        tree:SetSeleIndex("0_1")
        wait(40))");
    SaveScreenshot("tree-open-branch");
    // Rows from the top of the view, at 200 above the middle: Weapons, Swords, Bows (selected), Staves, Armour.
    const Color32 weapons = At(80, 200 - 18);
    // A top row takes 36 + 4 = 40 and a leaf 36 + 2 = 38, and 18 is half a row. Bows is thus
    // probed at 200 - 96 = 104. The x of 80 keeps clear of the titles at the left.
    const Color32 bows = At(80, 200 - 40 - 38 - 18);
    const Color32 staves = At(80, 200 - 40 - 38 * 2 - 18);
    // Three leaves push Armour's top to 40 + 3 * 38 = 154 below the view's top.
    const Color32 armour = At(80, 200 - 40 - 38 * 3 - 18);
    EXPECT_TRUE(Near(weapons, Color32(0xE0, 0xC0, 0x20))) << "the branch's parent is selected too";
    EXPECT_TRUE(Near(bows, Color32(0xE0, 0xC0, 0x20)));
    EXPECT_TRUE(Near(staves, Color32(0x30, 0x60, 0x40)));
    EXPECT_TRUE(Near(armour, Color32(0x20, 0x50, 0xA0)));
}

TEST_F(ListScreens, ATabListOpenedUnderItsThirdTab) {
    Show(R"({"rect": {"size": [300, 500]}, "components": {"Image": {"color": "#101820"},
        "XTabListView": {"m_templateItem": "Tab", "m_listViewRect": "Child", "m_childList": "Child"}},
        "children": [)" +
         Row("Tab", "#2050A0") +
         R"(, {"name": "Child", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [280, 220]},
          "components": {"Image": {"color": "#203040"}, "RectMask": {}, "XScrollRect": {"content": "Content", "horizontal": false},
          "XListView": {"m_Template": "Entry", "m_Spacing": [0, 4]}},
          "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [280, 0]}},
                       {"name": "Entry", "rect": {"size": [260, 40]}, "components": {"Image": {"color": "#306040"}}}]}]})");
    // The listeners are added before the calls that fire them. The 3 given to `OpenExpanded` sets
    // the height that opens, while the rows come from `onRefresh`, which sets the child list's own
    // count; the two have to agree.
    PlayLua(R"(
        local tabs = root:GetComponent(XGUI.XTabListView)
        local names = {"Quests", "Guild", "Friends", "Mail", "Shop"}
        tabs.onCreateRenderer:Add(function(item)
            item.transform:Find("Text"):GetComponent(XGUI.XMeshText).text = names[item.index + 1]
        end)
        tabs.onRefresh:Add(function() root:Find("Child"):GetComponent(XGUI.XListView).dataCount = 3 end)
        tabs.totalCount, tabs.viewChildCount = 5, 5
        tabs:ForceRefresh()
        wait()
        tabs:OpenExpanded(2, 3)
        wait(30))");
    SaveScreenshot("tab-list-third-open");
    // The view's top is 250 above the middle; tabs are 36 high and the child list, 124 high, opens below the third.
    EXPECT_TRUE(Near(At(80, 250 - 2 * 36 - 18), Color32(0x20, 0x50, 0xA0))) << "the third tab";
    EXPECT_TRUE(Near(At(80, 250 - 3 * 36 - 22), Color32(0x30, 0x60, 0x40))) << "the child list's first row";
    // The probe is 108 + 124 + 18 = 250 below the top, the exact middle of the screen. Had the tab
    // not moved, this point would lie below all five tabs, which end at 180.
    EXPECT_TRUE(Near(At(80, 250 - 3 * 36 - 124 - 18), Color32(0x20, 0x50, 0xA0))) << "the fourth tab, moved down";
}

// The carousel component sits on a transparent pad that fills the screen and places the items of
// another object's list. Item 0 has its top left near (-106, -105) and is probed 60 to the right
// and 40 down, at (-46, -145). That is inside its 120 by 50 box, but below the number written
// across its middle.
TEST_F(ListScreens, ARingCarouselOfEightItems) {
    Show(R"({"rect": "stretch", "components": {"Image": {"color": "#101820"}}, "children": [
        {"name": "List", "rect": {"pivot": [0, 1], "size": [300, 450]}, "components": {
         "XScrollRect": {"content": "Content"}, "XListView": {"m_Template": "Item"}},
         "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 0]}},
                      {"name": "Item", "rect": {"size": [120, 50]}, "components": {"Image": {}},
                       "children": [{"name": "Text", "rect": {"size": [120, 50]}, "components": {"XMeshText": {
                        "fontSize": 26, "alignment": "MiddleCenter"}}}]}]},
        {"name": "Pad", "rect": "stretch", "components": {"Image": {"color": "#00000000"},
         "XScrollCircle": {"m_ListView": "../List"}}}]})");
    // `table.unpack` spreads a colour's three channels as arguments, and the table has one colour
    // for each of the eight items. Item 0's 0.88 and 0.25 become 0xE0 and 0x40 in the pixel. The
    // list needs its frames before `Calculate`, which places existing items by `radian`.
    PlayLua(R"(
        local list = root:Find("List"):GetComponent(XGUI.XListView)
        local ring = root:Find("Pad"):GetComponent(XGUI.XScrollCircle)
        local colours = {{0.88, 0.25, 0.25}, {0.88, 0.56, 0.25}, {0.88, 0.88, 0.25}, {0.25, 0.88, 0.25},
                         {0.25, 0.88, 0.88}, {0.25, 0.5, 0.88}, {0.5, 0.25, 0.88}, {0.88, 0.25, 0.75}}
        list.onUpdateRenderer:Add(function(item)
            item.sceneObject:GetComponent(Engine.Image).color = Engine.Color(table.unpack(colours[item.index + 1]))
            item.transform:Find("Text"):GetComponent(XGUI.XMeshText).text = tostring(item.index)
        end)
        list.dataCount = 8
        wait(10)
        ring.radian = 0.3
        ring:Calculate()
        wait())");
    SaveScreenshot("ring-carousel-8");
    // Item 0 at the bottom of the ellipse, turned 0.3 radians: its top left at (360 sin(π + 0.3), 110 cos(π + 0.3)).
    EXPECT_TRUE(Near(At(int(-360 * 0.29552f) + 60, int(-110 * 0.95534f) - 40), Color32(0xE0, 0x40, 0x40)));
}

} // namespace
