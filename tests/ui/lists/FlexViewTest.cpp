/*
 * Checks a vertical list whose items differ in height: the size of its content, the places of its
 * items and the order in which it fills and recycles them. `ShowFlex` builds the view and its Lua
 * listeners. A test then sets `heights`, the count and the spacing, calls `ForceRefresh` and reads
 * the log through `pass()`. `heights` has to come first, as the measuring listener reads it.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Testing;

namespace {

class FlexViews : public InterfaceFixture {
public:
    /// A view 200 high whose items take the heights of the global table `heights`, and which logs its calls in
    /// `calls`: "u" and "r" with the item's index for each fill and recycle.
    void ShowFlex() {
        Show(R"({"rect": {"size": [300, 200]}, "components": {"Image": {},
            "XScrollRect": {"content": "Content", "horizontal": false, "inertia": false}, "XFlexView": {}},
            "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [0, 0]}},
                         {"name": "Cell", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 10]}}]})");
        // The later listeners get just an id, so the creation listener files the item objects by
        // `instanceID` for them to look up. `pass()` empties the log, lets one frame run and
        // returns what that frame logged, so an empty string means that nothing was filled or
        // recycled.
        RunLua(R"(
            flex = root:GetComponent(XGUI.XFlexView)
            content = root:Find("Content")
            calls, objects = {}, {}
            flex.m_Template = root:Find("Cell").sceneObject
            flex.onCreateRenderer:Add(function(item) objects[item.instanceID] = item end)
            flex.onRefreshRendererLua:Add(function(id, i)
                objects[id].transform.sizeDelta = Engine.Vector2(300, heights[i + 1])
            end)
            local function index(id) return objects[id].index end
            flex.onUpdateRendererLua:Add(function(id) calls[#calls + 1] = "u" .. index(id) end)
            flex.onRecycleRendererLua:Add(function(id) calls[#calls + 1] = "r" .. index(id) end)
            flex:Init()
            function pass() calls = {} wait() return table.concat(calls, " ") end)");
    }
};

// The spacing counts once per item, the last included: 40 + 60 + 50 + 3 * 10 = 180. The tops lie
// at 0, -(40 + 10) = -50 and -(50 + 60 + 10) = -120.
TEST_F(FlexViews, ItemsStackByTheirMeasuredHeights) {
    ShowFlex();
    PlayLua(R"(
        heights = {40, 60, 50}
        flex.totalCount, flex.rowSpace = 3, 10
        flex:ForceRefresh()
        assert(content.sizeDelta.y == 180 and not flex.m_Template.activeSelf)
        assert(pass() == "u0 u1 u2")
        local ys = {}
        for _, item in pairs(objects) do
            if item.index >= 0 then ys[item.index + 1] = item.transform.localPosition.y end
        end
        assert(ys[1] == 0 and ys[2] == -50 and ys[3] == -120, table.concat(ys, " "))
        assert(pass() == "", "nothing moved")

        flex.totalCount = 0
        flex:ForceRefresh()
        assert(content.sizeDelta.y == 180, "no items change nothing"))");
}

// Items start 50 apart in a view of 200, so at offset 0 item 4 begins right on the lower edge and
// is still filled. At 150 the view spans 150 to 350: item 2 ends at 140 and goes, item 7 starts at
// 350 and comes. Leaving items are recycled before the fills, which lets five objects serve
// throughout. Scrolling to item 2 with 5 more ends at 2 * 50 + 5 = 105.
TEST_F(FlexViews, ScrollingRecyclesWhatLeavesTheViewAndFillsWhatEnters) {
    ShowFlex();
    PlayLua(R"(
        heights = {40, 40, 40, 40, 40, 40, 40, 40, 40, 40}
        flex.totalCount, flex.rowSpace = 10, 10
        flex:ForceRefresh()
        assert(content.sizeDelta.y == 500 and pass() == "u0 u1 u2 u3 u4")
        content.anchoredPosition = Engine.Vector2(0, 150)
        wait()
        assert(pass() == "r0 r1 r2 u3 u4 u5 u6 u7", table.concat(calls, " "))
        local made = 0
        for _ in pairs(objects) do made = made + 1 end
        assert(made == 6, "five item objects and the measuring one")
        content.anchoredPosition = Engine.Vector2(0, 0)
        wait()
        assert(pass() == "", "the top itself asks for no pass")
        content.anchoredPosition = Engine.Vector2(0, 1)
        wait()
        assert(pass() == "r7 r6 r5 u4 u3 u2 u1 u0", table.concat(calls, " "))

        flex:ScrollToIndex(2, 0.05, 0, 5)
        wait(30)
        assert(math.abs(content.anchoredPosition.y - 105) < 0.1, content.anchoredPosition.y)
        flex:ScrollToIndex(10, 0.05, 0, 0)
        wait(30)
        assert(math.abs(content.anchoredPosition.y - 105) < 0.1, "no such item"))");
}

} // namespace
