/*
 * Checks the components that fill a parent with items or arrange its children without a scrolling
 * window: grid and centred loaders, a single-item loader, a pooled row and a circle. Each case
 * builds its tree from JSON and drives it from one Lua script, which changes counts or settings
 * and compares positions and callback counts. The loaders lay out on later frames, so their
 * scripts wait; the row and the circle are checked at once. Where prefabs are loaded, the script
 * destroys the root and the C++ side then expects no asset reference to be left.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Testing;
using testing::IsEmpty;

namespace {

using Loaders = InterfaceFixture;

TEST_F(Loaders, AGridLoaderReusesParkedItemsAndSizesItsContent) {
    UseAssets({{"items/Cell.prefab", R"({"rect": {"size": [80, 40]}})"}});
    // No column count is given, and the positions expected below are those of two columns.
    Show(R"({"components": {"XLayoutLoaderList": {"m_ListLayout": "Grid", "m_Spacing": [10, 5]}}})");
    // Loading takes an unknown number of frames, hence the loop until completed is 1. Cells of 80
    // x 40 with gaps of 10 and 5 put index 3 at (90, -45) and make the content 170 x 85. A fifth
    // item makes one object but fills all five again, so filled goes from 4 to 9. With two in use
    // the pool still counts 5, so it includes the items in use. Parked items stay active, are
    // moved to -9999 and leave the layout, yet they must die with the root.
    PlayLua(R"(
        local loader = root:GetComponent(Host.XLayoutLoaderList)
        local made, filled, completed, size = 0, {}, 0, nil
        loader.onCreateRenderer:Add(function(item) made = made + 1 end)
        loader.onUpdateRendererLua:Add(function(id) filled[#filled + 1] = id end)
        loader.onCompleteLua:Add(function() completed = completed + 1 end)
        loader.UpdateContentSize = function(w, h) size = {w, h} end
        loader.templateAsset = "Cell.prefab"
        loader:StartLoad()
        loader.dataCount = 4
        repeat wait() until completed == 1
        local items = loader.listItems
        assert(made == 4 and #filled == 4 and items.Count == 4)
        local content = root:Find("Content")
        assert(items[3].transform.anchoredPosition == Engine.Vector2(90, -45), tostring(items[3].transform.anchoredPosition))
        assert(items[3].sceneObject.name == "ItemClone_3" and items[3].transform.parent == content)
        assert(content.sizeDelta == Engine.Vector2(170, 85) and size[1] == 170 and size[2] == 85)

        loader.dataCount = 5
        wait()
        assert(made == 5 and #filled == 9 and completed == 2, "items 0 to 3 are reused")
        local third = items[2]
        loader.dataCount = 2
        wait()
        assert(items.Count == 2 and loader.recyclePool.Count == 5)
        assert(third.sceneObject.activeSelf and third.transform.localPosition.x == -9999)
        assert(third.layoutElement.ignoreLayout)

        loader.horizontalSpacing = 20
        wait()
        assert(items[1].transform.anchoredPosition == Engine.Vector2(100, 0))
        loader:StartLoad()
        wait(3)
        assert(made == 5, "a finished load is kept")
        root.sceneObject:Destroy()
        wait()
        assert(not Host.IsAlive(third.sceneObject)))");
    // The script has already destroyed the root. Loads are finished before the count, so that one
    // still under way is not taken for a kept reference.
    FinishLoads();
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

TEST_F(Loaders, ACentredLoaderCentresOnlyAPartialLastRow) {
    Show(R"({"components": {"XCenterLayoutLoader": {"m_Template": "Cell"}},
             "children": [{"name": "Cell", "rect": {"size": [100, 50]}}]})");
    // A partial row moves right by half its free width: 7 items in 5 columns leave two in the last
    // row, (5 - 2) * 100 / 2 = 150, so they stand at 150 and 250. Ten items fill both rows and
    // nothing moves. A single item is itself a partial first row, which is why the check of item 0
    // at the origin leaves it out. Column and item count change in the same frame and must cost
    // one layout, so four cases give placed == 4.
    PlayLua(R"(
        local loader = root:GetComponent(XGUI.XCenterLayoutLoader)
        local placed = 0
        loader.onLayoutCompleteLua:Add(function() placed = placed + 1 end)
        for _, case in ipairs({
            {count = 7, columns = 5, last = {150, 250}, height = 100},
            {count = 10, columns = 5, last = {300, 400}, height = 100},
            {count = 4, columns = 3, last = {100}, height = 100},
            {count = 1, columns = 3, last = {100}, height = 50},
        }) do
            loader.columnCount = case.columns
            loader.dataCount = case.count
            wait()
            local items = loader.listItems
            assert(items.Count == case.count and loader.contentHeight == case.height, case.count)
            local row = math.floor((case.count - 1) / case.columns)
            for k, x in ipairs(case.last) do
                local p = items[case.count - #case.last + k - 1].transform.localPosition
                assert(p.x == x and p.y == -50 * row, case.count .. ": " .. tostring(p))
            end
            assert(case.count == 1 or items[0].transform.localPosition == Engine.Vector3(0, 0, 0))
        end
        assert(placed == 4))");
}

TEST_F(Loaders, ASingleLoaderMakesOneItemAndAFailedLoadNone) {
    UseAssets({{"items/Cell.prefab", R"({"rect": {"size": [80, 40]}})"}});
    Show(R"({"children": [{"name": "A", "components": {"XLoader": {"m_TemplateAsset": "Cell.prefab"}}},
                          {"name": "B", "components": {"XLoader": {"m_TemplateAsset": "Missing.prefab"}}}]})");
    // The three frames after the item appears give a second fill, or an item from the missing
    // asset, time to show; the listener on b raises an error if anything is made there.
    // ForceRefresh fills again within the call, so filled is 2 without a wait.
    PlayLua(R"(
        local a, b = root:Find("A"):GetComponent(XGUI.XLoader), root:Find("B"):GetComponent(XGUI.XLoader)
        local made, filled = nil, 0
        a.onCreateRenderer:Add(function(item) made = item end)
        a.onUpdateRendererLua:Add(function() filled = filled + 1 end)
        b.onCreateRenderer:Add(function() error("nothing to make") end)
        a:StartLoad()
        b:StartLoad()
        repeat wait() until made
        wait(3)
        assert(filled == 1 and made.transform.parent == a.transform and made.sceneObject.activeSelf)
        assert(made.instanceID == made.sceneObject.instanceId)
        a:ForceRefresh()
        assert(filled == 2 and b.render == nil)
        root.sceneObject:Destroy()
        wait())");
    FinishLoads();
    // Covers the failed load as well: it must not leave a reference behind either.
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

TEST_F(Loaders, AHorizontalRowPoolsItsItemsAndReportsTheIndices) {
    Show(R"({"components": {"XListHorizontalLayoutGroup": {"m_Template": "Cell"}},
             "children": [{"name": "Cell", "rect": {"size": [30, 30]}}]})");
    // Count acts within the call, so there are no waits. Objects are named from 1 and indexed from
    // 0, so index 2 is Item3. Lowering the count switches objects off in rising order and keeps
    // them: going back to 3 returns the same second object, and instanceNum stays 3. An index at
    // or past the current count gives nil even when a pooled object exists there, as index 0 does
    // after Count(0).
    PlayLua(R"(
        local row, calls = root:GetComponent(XGUI.XListHorizontalLayoutGroup), ""
        row.onLuaEnableItem = function(i) calls = calls .. "+" .. i end
        row.onLuaDisableItem = function(i) calls = calls .. "-" .. i end
        assert(not root:Find("Cell").sceneObject.activeSelf)
        row:Count(3)
        assert(calls == "+0+1+2" and row:GetCount() == 3, calls)
        assert(row:GetObjByIndx(2).name == "Item3" and row:GetObjByIndx(3) == nil and row:GetObjByIndx(-1) == nil)
        local second = row:GetObjByIndx(1)
        row:Count(1)
        assert(calls == "+0+1+2-1-2" and not second.activeSelf, calls)
        row:Count(3)
        assert(row.instanceNum == 3 and row:GetObjByIndx(1) == second and second.activeSelf)
        row:Count(0)
        assert(row:GetObjByIndx(0) == nil and row:GetCount() == 0))");
}

TEST_F(Loaders, ACircleLayoutPutsActiveChildrenClockwiseFromTheTop) {
    Show(R"({"rect": {"size": [200, 100]}, "components": {"XCircleLayout": {}}, "children": [
        {"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "Off", "rect": {"position": [7, 7]}},
        {"name": "C", "rect": {}}, {"name": "D", "rect": {}}]})");
    // The radii are half the sides of the 200 x 100 rectangle, and four active children are a
    // quarter turn apart. Off stands between B and C but must take no place and keep (7, 7);
    // counted in, it would make the step a fifth of a turn. It is therefore switched off before
    // RebuildNow, which lays out without waiting for a frame.
    PlayLua(R"(
        root:Find("Off").sceneObject:SetActive(false)
        Engine.Layout.RebuildNow(root)
        local expected = {A = {0, 50}, B = {100, 0}, C = {0, -50}, D = {-100, 0}, Off = {7, 7}}
        for name, xy in pairs(expected) do
            local p = root:Find(name).localPosition
            assert(near(p.x, xy[1]) and near(p.y, xy[2]), name .. " " .. tostring(p))
        end
        local circle = root:GetComponent(XGUI.XCircleLayout)
        assert(near(circle.radian, math.pi / 2) and circle.radiusX == 100 and circle.radiusY == 50))");
}

} // namespace
