/*
 * Checks the components that work beside or around a scrolling list: a view that fills fixed
 * slots, one that scales by depth, tabs that open a child list, and an aid that enlarges the
 * middle item. A test builds a small tree from JSON and then drives it from Lua, comparing sizes,
 * positions and counts of calls. Changes that take effect over several frames are followed by a
 * `wait` before their result is read. The tab test gets its tree from `kTabs`.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Testing;

namespace {

using ListCompanions = InterfaceFixture;

// Three children of the content match the slot name, "Gap" does not, so items 0 to 2 go into slots
// and items 3 and 4 directly under the content. Item objects are kept when the count drops: with
// `dataCount` at 2 the five are filled again, giving 10 fills. Scrolling to item 1 ends at 300 -
// 400 / 2 = 100, which puts its slot, 300 below the content's top, in the middle of the view.
TEST_F(ListCompanions, ADepthViewFillsItsSlotsAndScrollsToThem) {
    Show(R"({"rect": {"size": [300, 400], "pivot": [0.5, 1]}, "components": {
        "XScrollRect": {"content": "Content", "horizontal": false},
        "XDepthView": {"m_Template": "Item", "m_Template_ParentName": "Slot"}},
        "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 1200]}, "children": [
                        {"name": "Slot0", "rect": {"anchor": [0, 1], "position": [0, -100]}}, {"name": "Gap", "rect": {}},
                        {"name": "Slot1", "rect": {"anchor": [0, 1], "position": [0, -300]}}, {"name": "Slot2"}]},
                     {"name": "Item", "rect": {"size": [100, 50]}}]})");
    // The second fill listener raises an error on purpose. The counts of 5 and 10 show that the
    // failure stops neither the remaining items nor the script.
    PlayLua(R"(
        local view = root:GetComponent(XGUI.XDepthView)
        local made, filled = 0, 0
        view.onCreateRenderer:Add(function(item) made = made + 1 end)
        view.onUpdateRendererLua:Add(function(id) filled = filled + 1 end)
        view.onUpdateRendererLua:Add(function(id) error("one listener fails") end)
        assert(view.templateParents.Count == 3 and not root:Find("Item").sceneObject.activeSelf)
        view.dataCount = 5
        view:ForceRefresh()
        local items, content = view.listItems, root:Find("Content")
        assert(made == 5 and filled == 5)
        assert(items[0].transform.parent.name == "Slot0" and items[2].transform.parent.name == "Slot2")
        assert(items[3].transform.parent == content and items[4].transform.parent == content)
        view.dataCount = 2
        view:ForceRefresh()
        assert(made == 5 and filled == 10, "a lower count makes nothing and refreshes every item")

        view:ScrollToIndex(1, 0.05)
        wait(30)
        assert(math.abs(content.anchoredPosition.y - 100) < 0.1, content.anchoredPosition.y)
        view:ScrollToIndex(7, 0.05)
        wait(30)
        assert(math.abs(content.anchoredPosition.y) < 0.1, "no such item scrolls to the top")
        local first = items[0].sceneObject
        view:ClearAll()
        wait()
        assert(view.templateParents.Count == 0 and view.listItems.Count == 0 and not Host.IsAlive(first)))");
    // The listener's error is collected by the fixture instead of reaching `PlayLua`, so it has to
    // be taken here, after the script has ended.
    EXPECT_TRUE(TakeError("one listener fails"));
}

// The figures depend on an object's height from the middle divided by the target's height of 1000,
// so "Up" and "Down", at 200 and -200, must change by the same amount in opposite directions.
TEST_F(ListCompanions, DepthSizeScalesAndShiftsByHeightOverTheTarget) {
    Show(R"({"rect": {"size": [300, 400]}, "components": {"XScrollRect": {"content": "Content", "horizontal": false}},
        "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 800]}},
                     {"name": "Target", "rect": {"size": [100, 1000]}},
                     {"name": "Up", "rect": {"position": [0, 200]}, "components": {"XDepthSize": {"m_ScrollRect": "..",
                      "m_Target": "../Target", "m_Multiple": 0.5, "m_OffsetX": 100}}},
                     {"name": "Down", "rect": {"position": [0, -200]}, "components": {"XDepthSize": {
                      "m_ScrollRect": "..", "m_Target": "../Target", "m_Multiple": 0.5}}},
                     {"name": "Moving", "rect": {"position": [0, -300]}, "components": {"XDepthSize": {
                      "m_ScrollRect": "..", "m_Target": "../Target", "square_Ratio": 50}}}]})");
    // With `mrhpa` at 1 the scale is 1 - 200 * (1 - 0.5) / 1000 = 0.9 above the middle and 1.1
    // below it. Setting it to 2 changes both the base and the factor: 2 - 200 * (2 - 0.5) / 1000 =
    // 1.7. The sideways shift is 100 * 200 / 1000 = 20, and "Down" sets no `m_OffsetX`, so it
    // stays at 0. "Moving" sinks by `square_Ratio` times the normalized scroll position, here 50 *
    // 1.
    PlayLua(R"(
        local up, down = root:Find("Up"), root:Find("Down")
        assert(near(up.localScale.x, 0.9) and near(down.localScale.y, 1.1), tostring(up.localScale))
        assert(near(up.localPosition.x, 20) and near(down.localPosition.x, 0))
        assert(near(root:Find("Moving").localPosition.y, -300 - 50), "the top is the normalized position 1")
        local size = up:GetComponent(XGUI.XDepthSize)
        size.mrhpa = 2
        assert(near(up.localScale.x, 2 - 200 * 1.5 / 1000), "a new setting applies at once"))");
}

/// Five tabs 60 high over a child list of rows 40 high spaced by 4, as the global `tabs`.
const char* const kTabs = R"({"rect": {"size": [300, 500]}, "components": {"XTabListView": {"m_templateItem": "Tab",
    "m_listViewRect": "Child", "m_childList": "Child"}},
    "children": [{"name": "Tab", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [300, 60]},
                  "components": {"Image": {"color": "#3060C0"}}, "children": [{"name": "Text", "rect": {"size": [280, 60]},
                  "components": {"XMeshText": {"fontSize": 26, "alignment": "MiddleLeft"}}}]},
                 {"name": "Child", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [280, 220]},
                  "components": {"Image": {"color": "#203040"}, "XScrollRect": {"content": "Content", "horizontal": false},
                  "XListView": {"m_Template": "Row", "m_Spacing": [0, 4]}},
                  "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [280, 0]}},
                               {"name": "Row", "rect": {"size": [260, 40]}, "components": {"Image": {"color": "#50A060"}}}]}]})";

// Tab 2 lies at -2 * 60 = -120 and its child list right below it at -180. Three rows make the
// child list 3 * 40 + 4 = 124 high, and the last tab moves down by as much, from -240 to -364.
// Nine rows exceed `viewChildCount`, and the height is then 220.
TEST_F(ListCompanions, ATabListOpensItsChildListUnderATab) {
    Show(kTabs);
    // While the tabs slide, the child list is parked far off at (5000, -5000); it takes its place
    // and `onRefresh` fires when the opening ends. Closing after two frames therefore leaves
    // `refreshed` at 1. Opening the last tab has no tab below it to move, so the place and the
    // refresh are checked without a wait. `tab4` is found as the root's last child, which relies
    // on the tabs being added after the other children.
    PlayLua(R"(
        local tabs = root:GetComponent(XGUI.XTabListView)
        local made, filled, refreshed = 0, 0, 0
        tabs.onCreateRenderer:Add(function() made = made + 1 end)
        tabs.onUpdateRendererLua:Add(function() filled = filled + 1 end)
        tabs.onRefresh:Add(function() refreshed = refreshed + 1 end)
        tabs.totalCount, tabs.viewChildCount = 5, 5
        tabs:ForceRefresh()
        wait()
        assert(made == 5 and filled == 5 and tabs.originPosList[2] == Engine.Vector2(0, -120))
        assert(tabs.listViewPosList[2] == Engine.Vector2(0, -180))
        tabs:ForceRefresh()
        wait()
        assert(made == 5 and filled == 10, "tabs are made once")

        local child = root:Find("Child")
        tabs:OpenExpanded(2, 3)
        assert(child.sizeDelta.y == 124 and child.anchoredPosition == Engine.Vector2(5000, -5000))
        wait(20)
        local tab4 = root:GetChild(root.childCount - 1)
        assert(refreshed == 1 and child.anchoredPosition == Engine.Vector2(0, -180))
        assert(near(tab4.anchoredPosition.y, -240 - 124), tab4.anchoredPosition.y)

        tabs:OpenExpanded(2, 3)
        wait(2)
        tabs:CloseExpanded()
        wait(20)
        assert(refreshed == 1 and near(tab4.anchoredPosition.y, -240), "a stopped opening refreshes nothing")
        tabs:OpenExpanded(4, 9)
        assert(refreshed == 2 and child.sizeDelta.y == 220 and child.anchoredPosition == Engine.Vector2(0, -300)))");
}

// The view is 300 wide and its items 100, so item 1 starts out centred at 150. An item off the
// middle gets 1.2 - distance * 0.2 / 150 - 0.1: item 0, at a distance of 100, ends near 0.967.
// Moving the content by -50 puts its centre on the left edge, at a distance of 150, which gives
// 0.9.
TEST_F(ListCompanions, TheAidScalesTheMiddleItemUpAndTheEdgesDown) {
    Show(R"({"rect": {"size": [300, 100], "pivot": [0, 1]}, "components": {
        "XScrollRect": {"content": "Content", "vertical": false},
        "XListView": {"m_Template": "Item", "m_ListLayout": "Horizontal"},
        "XScroRectAid": {"Target": "Icon", "IsBuffer": true, "IsOverlay": true, "mulriple": 1.2}},
        "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [0, 100]}},
                     {"name": "Item", "rect": {"size": [100, 50]}, "children": [{"name": "Icon", "rect": {}}]}]})");
    // Each frame closes a fifth of the gap to the wanted scale, so 40 frames leave about 0.8^40,
    // or 0.00013, of it. The first reading must be taken before the scale has settled, or the
    // fraction would divide by almost nothing. A higher sibling index is drawn later and so on
    // top.
    PlayLua(R"(
        local list = root:GetComponent(XGUI.XListView)
        list.dataCount = 6
        wait(8)
        local function scale(i) return list.listItems[i].transform:Find("Icon").localScale.x end
        local first = scale(1)
        wait()
        assert(near((scale(1) - first) / (1.2 - first), 0.2), "a fifth of the way each frame")
        wait(40)
        assert(near(scale(1), 1.2) and near(scale(0), 1.2 - 100 * 0.2 / 150 - 0.1), scale(0))
        local items = list.listItems
        assert(items[1].transform:GetSiblingIndex() > items[0].transform:GetSiblingIndex() and
               items[1].transform:GetSiblingIndex() > items[2].transform:GetSiblingIndex(), "the middle one on top")
        list.content.anchoredPosition = Engine.Vector2(-50, 0)
        wait(40)
        assert(near(scale(0), 0.9), "at the edge: " .. scale(0)))");
}

} // namespace
