/*
 * Runs the list views in a live interface and checks which items they make, update, place and
 * recycle as the data count, the scroll position and the template change. ShowList builds a view
 * from JSON and puts the list, its content and two logs into Lua globals; the scripts then change
 * something, wait some frames and compare listItems, positions and logs. The waits are needed
 * because items arrive over several frames. Items are 50 high and 5 apart, so row n of a vertical
 * list starts at 55n.
 */
#include "assets/AssetCache.h"
#include "tests/support/InterfaceFixture.h"
#include "ui/lists/XListView.h"

using namespace Engine;
using namespace Testing;

namespace {

class ListViews : public InterfaceFixture {
public:
    /// A list of items 100 x 50 in a view 300 x 250, spaced by (10, 5), with no data yet. It is the global `list`.
    void ShowList(const std::string& kind = "XListView", const std::string& fields = "",
                  const std::string& scroll = "") {
        // Doubled braces come out of fmt as single ones. The texts in scroll and fields are pasted
        // behind an existing member, so they must be empty or start with a comma. Content hangs
        // from the top left corner, so scrolling down raises its anchoredPosition.y.
        Show(fmt::format(R"({{"rect": {{"size": [300, 250]}}, "components": {{"Image": {{}},
            "XScrollRect": {{"content": "Content"{}}},
            "{}": {{"m_Template": "Item", "m_Spacing": [10, 5]{}}}}},
            "children": [{{"name": "Content", "rect": {{"anchor": [0, 1], "pivot": [0, 1], "size": [300, 0]}}}},
                         {{"name": "Item", "rect": {{"size": [100, 50]}}, "components": {{"Image": {{}}}}}}]}})",
                         scroll, kind, fields));
        // The listeners are added before any dataCount is set, so the first updates are logged
        // too. The names are globals because later scripts and Eval read them. pairs gives no
        // fixed order, hence the sort in shown(), which returns text such as "0,1,2".
        RunLua(fmt::format(R"(
            list = root:GetComponent(XGUI.{})
            content = list.content
            updated, recycled = {{}}, {{}}
            list.onUpdateRenderer:Add(function(item) updated[#updated + 1] = item.index end)
            list.onRecycleRendererLua:Add(function(id) recycled[#recycled + 1] = id end)
            function shown()
                local keys = {{}}
                for index in pairs(list.listItems) do keys[#keys + 1] = index end
                table.sort(keys)
                return table.concat(keys, ",")
            end)",
                           kind));
    }
};

TEST_F(ListViews, EachListClassNamesItsOwnLayoutsAndItems) {
    RunLua(R"(
        for _, kind in ipairs({XGUI.XListView, XGUI.XAnnulusListView}) do
            assert(kind.ListLayout.Grid == 2 and kind.GridConstraint.RowCount == 1, tostring(kind))
            assert(kind.ListItemRenderer ~= nil, tostring(kind))
        end)");
}

TEST_F(ListViews, TheBudgetSpreadsCreationAndUpdatesOverFrames) {
    // Budget 0 brings one item a frame, budget 2 gives 2, 4, 5, and budget 5 fills the view at
    // once. The repeated 5 at the end shows that the number has settled. Only the first entry
    // names std::tuple; the braced ones take its type.
    for (const auto& [budget, counts, posts, completes] :
         {std::tuple(0, "1,2,3,4,5,5", 2, 0), {2, "2,4,5,5", 1, 1}, {5, "5,5", 1, 1}}) {
        ShowList("XListView", fmt::format(R"(, "m_WaitCreateCount": {})", budget), R"(, "horizontal": false)");
        // The loop ends at the second 5 in a row. With budget 5 the first frame finds no earlier
        // entry, so it takes a second frame and gives "5,5". Rows 0 to 4 start at 0 to 220, inside
        // the 250 high view. When a completion is reported, it carries the instanceID of the last
        // item, index 4.
        PlayLua(R"(
            posts, completes, counts = 0, {}, {}
            list.onUpdatePost:Add(function(zero) assert(zero == 0) posts = posts + 1 end)
            list.onDataUpdateComplete:Add(function(id) completes[#completes + 1] = id end)
            list.dataCount = 20
            for frame = 1, 6 do
                wait()
                counts[#counts + 1] = list.listItems.Count
                if list.listItems.Count == 5 and counts[#counts - 1] == 5 then break end
            end
            counts = table.concat(counts, ",")
            assert(shown() == "0,1,2,3,4", "index 5 at offset 275 lies below the view")
            table.sort(updated)
            assert(table.concat(updated, ",") == "0,1,2,3,4", "one update for each item")
            assert(#completes == 0 or completes[1] == list.listItems[4].instanceID))");
        EXPECT_EQ(Eval<std::string>("counts"), counts) << "budget " << budget;
        EXPECT_EQ(Eval<int>("posts"), posts) << "budget " << budget;
        EXPECT_EQ(Eval<int>("#completes"), completes) << "budget " << budget;
        // Removes the canvas's first child at once, not at the end of the frame, before the next
        // budget builds its own view.
        canvas()->GetChild(0)->sceneObject()->DestroyImmediate();
    }
}

TEST_F(ListViews, ALowerCountDropsTheIndicesThatStillWait) {
    ShowList("XListView", R"(, "m_WaitCreateCount": 1)", R"(, "horizontal": false)");
    // With one item a frame, only index 0 exists after the first wait and indices 1 to 4 are still
    // due. Lowering the count to 2 must cancel 2, 3 and 4 but still let 1 arrive. The loop over
    // updated also catches an item that was filled and removed again.
    PlayLua(R"(
        list.dataCount = 20
        wait()
        assert(shown() == "0")
        list.dataCount = 2
        wait(6)
        assert(shown() == "0,1", shown())
        for _, index in ipairs(updated) do assert(index < 2, "an update for index " .. index) end)");
}

TEST_F(ListViews, ScrollingRecyclesWhatLeavesAndRefreshingUpdatesWhatStays) {
    ShowList("XListView", "", R"(, "horizontal": false, "inertia": false)");
    // An offset of 110 is two rows, so the view covers 110 to 360: row 1 ends at 105 and row 6
    // starts at 330. Two items leave and two come in, and row 5 gets the object of row 0, the
    // first one recycled. Scrolling updates the newcomers alone, ForceRefresh all five. With no
    // data the content shrinks to nothing and the pooled object is parked at -9999, not destroyed.
    PlayLua(R"(
        list.dataCount = 20
        wait(6)
        local first = list.listItems[0]
        updated = {}
        content.anchoredPosition = Engine.Vector2(0, 110)
        wait(2)
        assert(shown() == "2,3,4,5,6", shown())
        table.sort(updated)
        assert(table.concat(updated, ",") == "5,6", "only the items that came in: " .. table.concat(updated, ","))
        assert(#recycled == 2 and first.instanceID == recycled[1])
        assert(list.listItems[5].sceneObject == first.sceneObject, "the pool is used before anything is made")
        assert(list.listItems[6].transform.anchoredPosition == Engine.Vector2(0, -330))

        updated = {}
        list:ForceRefresh()
        wait()
        assert(#updated == 5, "a recalculation updates every shown item")

        content.anchoredPosition = Engine.Vector2(0, 0)
        list.dataCount = 0
        wait(2)
        assert(shown() == "" and content.sizeDelta == Engine.Vector2(0, 0))
        assert(first.transform.localPosition == Engine.Vector3(-9999, -9999, 0)))");
}

TEST_F(ListViews, CacheModeKeepsItsItemsAndANewTemplateDestroysThem) {
    ShowList("XListView", R"(, "m_IsCacheItem": true)", R"(, "horizontal": false)");
    // Unlike a plain list, a cached one keeps rows 0 to 4 when the count falls to 2. The objects
    // are collected before the template changes, because that empties listItems at once, while
    // their destruction is checked a frame later.
    PlayLua(R"(
        list.dataCount = 20
        wait(6)
        list.dataCount = 2
        wait(2)
        assert(shown() == "0,1,2,3,4", "items beyond the count stay in cache mode")
        local objects = {}
        for _, item in pairs(list.listItems) do objects[#objects + 1] = item.sceneObject end
        local other = Engine.SceneObject("Other")
        list.template = other
        assert(list.template == other and list.listItems.Count == 0)
        wait()
        for _, object in ipairs(objects) do assert(not Host.IsAlive(object)) end)");
}

TEST_F(ListViews, ATemplateAssetFillsTheListAndIsGivenBackAtTheEnd) {
    UseAssets({{"ui/Row.prefab", R"({"rect": {"size": [100, 50]}, "components": {"Image": {}}})"}});
    const auto view = Show(R"({"rect": {"size": [300, 250]}, "components": {
        "XScrollRect": {"content": "Content", "horizontal": false}, "XListView": {"m_TemplateAsset": "Row.prefab"}},
        "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1]}}]})");
    // The count is set before the template has loaded, so the list has to remember it. The error
    // for index 1 must neither stop index 2 nor reach the Lua twin, which therefore logs two ids
    // for three items.
    RunLua(R"(
        list, lua = root:GetComponent(XGUI.XListView), {}
        list.onUpdateRenderer:Add(function(item) if item.index == 1 then error("boom") end end)
        list.onUpdateRendererLua:Add(function(id) lua[#lua + 1] = id end)
        list.dataCount = 3)");
    FinishLoads();
    Step(5);
    EXPECT_EQ(Eval<int>("list.listItems.Count"), 3) << "a failing listener does not end the pass";
    EXPECT_EQ(Eval<int>("#lua"), 2) << "the script twin of a failed update is skipped";
    EXPECT_TRUE(TakeError("boom"));
    EXPECT_EQ(Eval<std::string>("tostring(list.itemSize)"), "(100, 50)");
    // Looks the asset up afresh on every call and gives 0 when the cache has no entry, so a
    // dropped entry and an unused one count alike.
    const auto references = [] {
        const auto cached = AssetManagement::AssetCache::AllRawObjectNameMap()->Find("Row.prefab");
        return cached ? (*cached)->m_ReferenceCount : 0;
    };
    // One reference for three items: the list holds the asset, not each item. DestroyImmediate
    // makes the release happen before the next check.
    EXPECT_EQ(references(), 1);
    view->sceneObject()->DestroyImmediate();
    EXPECT_EQ(references(), 0);

    // Naming both a template and an asset is reported by a message that ends with the asset's
    // name, even with no scroll rect and no data.
    Show(R"({"components": {"XListView": {"m_Template": "Item", "m_TemplateAsset": "Row.prefab"}},
        "children": [{"name": "Item", "rect": {"size": [10, 10]}}]})");
    EXPECT_TRUE(Logged("同时含有m_Template和m_TemplateAsset请检查你的预制体 Row.prefab"));
}

TEST_F(ListViews, AGridPlacesItsLinesAndScrollsToThem) {
    ShowList("XListView", R"(, "m_ListLayout": "Grid", "m_GridConstraintCount": 2)", R"(, "horizontal": false)");
    // Five items in two columns make three lines: 2 * 100 + 10 = 210 wide and 3 * 50 + 2 * 5 = 160
    // high. Index 4 opens the third line at 110. GetItemPositionByIndex counts downwards as
    // positive, as a scroll offset does, while anchoredPosition is negative, and it answers (0, 0)
    // for an index past the data.
    PlayLua(R"(
        list.dataCount = 5
        wait(6)
        assert(content.sizeDelta == Engine.Vector2(210, 160), tostring(content.sizeDelta))
        assert(list:GetItemPositionByIndex(4) == Engine.Vector2(0, 110))
        assert(list:GetItemPositionByIndex(5) == Engine.Vector2(0, 0), "beyond the data")
        assert(list.listItems[3].transform.anchoredPosition == Engine.Vector2(110, -55))
        assert(list.listItems[4].transform.anchoredPosition == Engine.Vector2(0, -110)))");
}

TEST_F(ListViews, AScrollAskedForDuringARecalculationWaitsForIt) {
    ShowList("XListView", "", R"(, "horizontal": false)");
    // Both scrolls are asked for before the 40 rows are laid out, and the later one wins. Row 20
    // starts at 1100; centring takes off half the view less half an item, 125 - 25, which leaves
    // 1000. ScrollToVisible moves as little as it can: row 30 ends at 1700, so 1450 puts it at the
    // bottom edge, and row 2 above the view comes to the top at 110.
    PlayLua(R"(
        local function close(a, b) return math.abs(a - b) < 0.1 end
        list.dataCount = 40
        list:ScrollToIndex(10, 0.1)
        list:ScrollToIndex(20, 0.1, true)
        wait(40)
        assert(close(content.anchoredPosition.y, 20 * 55 - (125 - 25)), "centred, with the last target")
        assert(list.listItems[20] ~= nil)
        list:ScrollToVisible(30, 0)
        wait(10)
        assert(close(content.anchoredPosition.y, 30 * 55 + 50 - 250), "just enough to show it whole")
        list:ScrollToVisible(2, 0)
        wait(10)
        assert(close(content.anchoredPosition.y, 110), "up to its top"))");
}

TEST_F(ListViews, TheCustomLayoutFillsItsSlotsAndThenTheContent) {
    // IgnoreMe stands between the two slots, so item 1 reaches Slot1 only if other children are
    // passed over. Nothing here scrolls; the slots decide where the items go.
    Show(
        R"({"rect": {"size": [300, 250]}, "components": {"XListView": {"m_Template": "Item", "m_ListLayout": "Custom"}},
        "children": [{"name": "Content", "rect": "stretch", "children": [
                         {"name": "Slot0"}, {"name": "IgnoreMe"}, {"name": "Slot1"}]},
                     {"name": "Item", "rect": {"size": [100, 50]}}]})");
    PlayLua(R"(
        local list = root:GetComponent(XGUI.XListView)
        list.dataCount = 3
        wait(5)
        local items = list.listItems
        assert(items[0].transform.parent.name == "Slot0" and items[1].transform.parent.name == "Slot1")
        assert(items[2].transform.parent == list.content, "beyond the slots the items go under the content")
        assert(list.content:GetChild(list.content.childCount - 1) == items[2].transform))");
}

TEST_F(ListViews, EachClassHasItsOwnGlobalBudget) {
    // A list without its own m_WaitCreateCount takes the value of its class. The 3 set here must
    // not show up in XAnnulusListView, and a list's own 5 wins over it.
    RunLua("XGUI.XListView.GloablFrameCreateCount = 3");
    ShowList("XListView");
    EXPECT_EQ(Eval<int>("list.waitCreateCount"), 3);
    ShowList("XAnnulusListView");
    EXPECT_EQ(Eval<int>("list.waitCreateCount"), 0);
    ShowList("XListView", R"(, "m_WaitCreateCount": 5)");
    EXPECT_EQ(Eval<int>("list.waitCreateCount"), 5);
    // The value belongs to the class and outlives a single list, so it goes back to 0. EXPECT
    // checks carry on after a failure, so they do not keep this line from running.
    RunLua("XGUI.XListView.GloablFrameCreateCount = 0");
}

TEST_F(ListViews, ARingListBendsItsItemsAndKeepsItsContentNearTheView) {
    // Unrestricted movement keeps the scroll rect from pulling the content back itself, so the
    // stop at -125 has to come from the list.
    ShowList("XAnnulusListView", R"(, "m_WaitCreateCount": 0)",
             R"(, "horizontal": false, "movementType": "Unrestricted", "inertia": false)");
    // With radianRate 0 the items stand in a straight column at 300 - 100 = 200. The content may
    // be pulled down by half the view, 250 / 2 = 125, and -300 is brought back to that.
    // ForceRefresh must update items that have not moved. Without data this class keeps its
    // content size, where XListView goes to (0, 0).
    PlayLua(R"(
        list.radianRate = 0
        list.dataCount = 20
        wait(6)
        assert(content.sizeDelta == Engine.Vector2(300, 20 * 55 - 5), "as wide as the view")
        for _, item in pairs(list.listItems) do
            assert(item.transform.anchoredPosition.x == 200, "flush with the right edge")
        end
        content.anchoredPosition = Engine.Vector2(0, -300)
        wait(3)
        assert(content.anchoredPosition.y == -125, "the first item stops in the middle of the view")
        updated = {}
        list:ForceRefresh()
        wait(2)
        assert(#updated == list.listItems.Count and #updated > 0, "the refresh reaches the items at rest")
        list.dataCount = 0
        wait(2)
        assert(content.sizeDelta == Engine.Vector2(300, 20 * 55 - 5), "no items keep the content's size"))");
}

} // namespace
