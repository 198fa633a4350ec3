/*
 * Tests two pages about object pools: one for the ObjectPool instances of the program, and one for
 * the scene object pools of GopManager. Both list the pools in ListView and the contents of the
 * chosen pool in ListView_2. Fill gives a pool known counts, then scripts turn on headings and
 * rows and compare the texts. Rows show active and held elements as "active/held" on the first
 * page, and a number of keys on the second.
 */
#include "core/ObjectPool.h"
#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "tests/diagnostics/profiler/ProfilerPages.h"

namespace {

using Element = AssetProfilerDetail::XRawObjectInfo;

class ObjectPoolPages : public Testing::ProfilerPages {
public:
    /// Makes `made` elements and gives `held` of them back.
    static void Fill(ObjectPool<Element>& pool, int made, int held) {
        std::vector<Ref<Element>> taken;
        // Takes every element before releasing one. Otherwise Get could hand out a released
        // element again, and fewer than `made` would exist.
        for (int i = 0; i < made; ++i) taken.push_back(pool.Get());
        // Leaves made - held elements active, so Fill(pool, 5, 3) reads "2/3". `held` must not
        // exceed `made`, since it indexes the elements taken above.
        for (int i = 0; i < held; ++i) pool.Release(taken[size_t(i)]);
    }
};

TEST_F(ObjectPoolPages, HostPoolsShowActiveAndHeldCountsAndSortByTheHeldOnes) {
    ObjectPool<Element> fewer;
    ObjectPool<Element> more;
    Fill(fewer, 5, 3);
    // This pool holds more (4 against 3) but has made fewer elements (4 against 5), so sorting by
    // the total would give the opposite order to sorting by the held count.
    Fill(more, 4, 4);
    Open("ObjectPoolHostPage");
    // Other pools may be listed too, so `ours` picks out the rows with this element type and pairs
    // each with the count at the same position. Both pools have the same name, so sorting by name
    // leaves them in the order in which they were registered.
    PlayLua(R"(
        local pools = page:Find("Horizontal Layout/ListView")
        local function ours()
            local names, counts = rows(pools, "Horizontal Layout/Text_type"), rows(pools, "Horizontal Layout/Text_num")
            local mine, index = {}, 0
            for name in (names .. ","):gmatch("([^,]*),") do
                index = index + 1
                if name == "AssetProfilerDetail.XRawObjectInfo" then
                    local count = 0
                    for text in (counts .. ","):gmatch("([^,]*),") do
                        count = count + 1
                        if count == index then mine[#mine + 1] = text end
                    end
                end
            end
            return table.concat(mine, " ")
        end
        wait(0.2)
        assert(ours() == "2/3 0/4", "registry order while sorted by name: " .. ours())
        assert(rows(pools, "Horizontal Layout/Text_name"):find("ObjectPool<AssetProfilerDetail.XRawObjectInfo>", 1, true))
        page:Find("Horizontal Layout/ListView/Head/Button_num"):GetComponent(Engine.Toggle).isOn = true
        wait(0.2)
        assert(ours() == "0/4 2/3", "the held count decides: " .. ours()))");
}

TEST_F(ObjectPoolPages, TurningOnAPoolRowListsTheElementsItHolds) {
    ObjectPool<Element> pool;
    Fill(pool, 5, 3);
    Open("ObjectPoolHostPage");
    // The pool is found by its count text. The second list must then have three entries, for the
    // held elements, and none for the two active ones.
    PlayLua(R"(
        local pools = page:Find("Horizontal Layout/ListView")
        wait(0.2)
        local items = pools:GetComponent(Host.XGUI.XListView).listItems
        for i = 0, items.Count - 1 do
            local text = items[i].transform:Find("Horizontal Layout/Text_num"):GetComponent(Engine.Text).text
            if text == "2/3" then items[i].sceneObject:GetComponent(Engine.Toggle).isOn = true end
        end
        wait(0.2)
        local elements = rows(page:Find("Horizontal Layout/ListView_2"), "Horizontal Layout/Text_name")
        assert(elements == "AssetProfilerDetail.XRawObjectInfo,AssetProfilerDetail.XRawObjectInfo,AssetProfilerDetail.XRawObjectInfo", elements))");
}

TEST_F(ObjectPoolPages, SceneObjectPoolsListTheirKeysWhenTurnedOn) {
    // Makes sure that no manager exists yet. Otherwise finding one after the page opens would not
    // show that the page made it.
    PlayLua(R"(
        assert(Engine.SceneObject.Find("GopManager") == nil)
        coroutine.yield())");
    Open("ObjectPoolGOPPage");
    // Effects gets three objects under two keys, and the pool row counts the keys: 2, not 3. The
    // second list gives the objects for each key, 2 for fire and 1 for smoke. Asking for Bars is
    // enough to create an empty pool. After seven seconds the new key ash shows in the pool's
    // count, while the open key list stays as it was.
    PlayLua(R"(
        assert(Engine.SceneObject.Find("GopManager"), "showing the page makes the manager")
        local effects = Host.GopManager.Instance:TryGet("Effects")
        for _, key in ipairs({"fire", "fire", "smoke"}) do effects:Release(Engine.SceneObject(key), key) end
        Host.GopManager.Instance:TryGet("Bars")
        page:Find("Horizontal Layout/ListView/Head/Button_num"):GetComponent(Engine.Toggle).isOn = true
        wait(0.2)
        local pools = page:Find("Horizontal Layout/ListView")
        assert(rows(pools, "Horizontal Layout/Text_name") == "Effects,Bars", rows(pools, "Horizontal Layout/Text_name"))
        assert(rows(pools, "Horizontal Layout/Text_num") == "2,0")

        local items = pools:GetComponent(Host.XGUI.XListView).listItems
        items[0].sceneObject:GetComponent(Engine.Toggle).isOn = true
        wait(0.2)
        local keys = page:Find("Horizontal Layout/ListView_2")
        assert(rows(keys, "Horizontal Layout/Text_name") == "fire,smoke" and rows(keys, "Horizontal Layout/Text_num") == "2,1")

        effects:Release(Engine.SceneObject("ash"), "ash")
        wait(7)
        assert(rows(pools, "Horizontal Layout/Text_num") == "3,0", "the clock refreshes the pools")
        assert(rows(keys, "Horizontal Layout/Text_name") == "fire,smoke", "but not the keys"))");
}

} // namespace
