/*
 * Follows the Lua memory page from the raw snapshot to the displayed rows. One test examines the
 * built-in perf.snapshot. The page tests replace it with a function that returns the global
 * `snapshotRows`, so that order, sorting and refreshing can be checked against known data. That
 * replacement has to run before the page opens, because showing the page takes a snapshot. The
 * shortening of long texts is tested on its own, without a page.
 */
#include "diagnostics/profiler/XProfilerLuaMemoryPage.h"
#include "tests/diagnostics/profiler/ProfilerPages.h"

namespace {

class LuaPages : public Testing::ProfilerPages {
public:
    LuaPages() : ProfilerPages(true) {}
};

/// A snapshot function of the test's own, which gives the rows of the global `snapshotRows`.
constexpr const char* kOwnSnapshot = R"(
    snapshotRows = {}
    perf.snapshot = function() return snapshotRows end
    function row(name, size, type)
        return {name = name, size = size, type = type, pointer = "0x" .. size, used_in = "in " .. name}
    end)";

TEST_F(LuaPages, TheBuiltInSnapshotFindsEachKindOfRootOnce) {
    // A row's name spells the path to the object: a dot for a field, ^ for an upvalue, and @1: for
    // a coroutine's local. `hidden` can be reached only through the closure `keeper`, and `pocket`
    // only through the suspended `sleeper`. The coroutine has to be resumed once, since `pocket`
    // exists only after it has run up to the yield.
    RunLua(R"(
        gameState = {hero = {level = 3}}
        local hidden = {secret = true}
        function keeper() return hidden end
        sleeper = coroutine.create(function()
            local pocket = {coins = 9}
            coroutine.yield(pocket)
        end)
        coroutine.resume(sleeper)
        registered = Engine.SceneObject("Registered")

        local rows = perf.snapshot()
        local byName, seen = {}, {}
        for _, row in ipairs(rows) do
            assert(not seen[row.pointer], "once per object: " .. row.name)
            seen[row.pointer] = true
            byName[row.name] = row
            assert(type(row.size) == "number" and row.size > 0 and type(row.used_in) == "string")
        end
        assert(byName["_G.gameState.hero"].type == 1 and byName["_G.gameState.hero"].used_in == "_G.gameState")
        assert(byName["_G.keeper^hidden"].type == 3, "an upvalue")
        assert(byName["_G.sleeper@1:pocket"] and byName["_G.sleeper@1:pocket"].type == 4, "a local of a coroutine")
        assert(byName["registry"].type == 2)
        assert(byName["_G.keeper"].used_in:find("^@?test:"), byName["_G.keeper"].used_in)
        assert(byName["_G.gameState"].pointer:find("^table: "), "the address, not the text of a __tostring"))");
}

TEST_F(LuaPages, ShowsTheSnapshotInItsOwnOrderAndSortsOnlyOnDemand) {
    RunLua(kOwnSnapshot);
    // The names differ only in case for each pair, and the sizes are all different, so each
    // sorting gives a distinct order. Type 7 has no label and is shown as its number.
    RunLua(R"(snapshotRows = {row("apple", 10, 1), row("Banana", 30, 2), row("banana", 20, 7), row("Apple", 40, 3)})");
    // This is the outer page with tabs, so the script reaches the memory page through the
    // viewport.
    Open("LuaPage");
    // Names sort descending with case as a tie-breaker: Banana, banana, Apple, apple. Sorting by
    // size in between gives Apple, Banana, banana, apple, which makes the fifth button's return to
    // name order visible. Seven seconds pass without a new snapshot; only hiding and showing the
    // page takes one. That also drops the sorting, as descending names would put Cherry before
    // cherry.
    PlayLua(R"(
        wait(0.5)
        local memory = page:Find("Viewport"):GetComponent(Host.XGUI.XViewport):GetViewInfo("LuaMemoryPage").SceneObject.transform
        local list = memory:Find("Horizontal Layout/ListView")
        assert(rows(page:Find("Tabs"), "Text") == "Memory")
        assert(rows(list, "Horizontal Layout/Text_1") == "apple,Banana,banana,Apple", rows(list, "Horizontal Layout/Text_1"))
        assert(rows(list, "Horizontal Layout/Text_3") == "GLOBAL,REGISTRY,7,UPVALUE", rows(list, "Horizontal Layout/Text_3"))
        memory:Find("Horizontal Layout/ListView/Head/Button_1"):GetComponent(Engine.Toggle).isOn = true
        wait(0.1)
        assert(rows(list, "Horizontal Layout/Text_1") == "Banana,banana,Apple,apple", rows(list, "Horizontal Layout/Text_1"))
        memory:Find("Horizontal Layout/ListView/Head/Button_2"):GetComponent(Engine.Toggle).isOn = true
        wait(0.1)
        assert(rows(list, "Horizontal Layout/Text_2") == "40,30,20,10")
        memory:Find("Horizontal Layout/ListView/Head/Button_5"):GetComponent(Engine.Toggle).isOn = true
        wait(0.1)
        assert(rows(list, "Horizontal Layout/Text_1") == "Banana,banana,Apple,apple", "the fifth sorts by name")
        assert(rows(list, "Horizontal Layout/Text_5") == "in Banana,in banana,in Apple,in apple")

        local long, whole = row("cherry", 1, 1), row("Cherry", 2, 1)
        long.used_in, whole.used_in = string.rep("u", 1001), string.rep("w", 1000)
        snapshotRows = {long, whole}
        wait(7)
        assert(rows(list, "Horizontal Layout/Text_1") == "Banana,banana,Apple,apple", "no timed refresh")
        memory.sceneObject:SetActive(false)
        coroutine.yield()
        memory.sceneObject:SetActive(true)
        wait(0.1)
        assert(rows(list, "Horizontal Layout/Text_1") == "cherry,Cherry", "a new snapshot in its own order")
        assert(rows(list, "Horizontal Layout/Text_5") == string.rep("u", 100) .. "," .. string.rep("w", 1000))
        snapshotRows = {}
        memory.sceneObject:SetActive(false)
        coroutine.yield()
        memory.sceneObject:SetActive(true)
        wait(0.1)
        assert(rows(list, "Horizontal Layout/Text_1") == "", "an empty snapshot empties the list"))");
}

TEST_F(LuaPages, AFailingSnapshotKeepsTheRowsAndIsLogged) {
    RunLua(kOwnSnapshot);
    RunLua(R"(snapshotRows = {row("kept", 1, 1)})");
    Open("LuaMemoryPage");
    // The snapshot function is made to fail only after the page has shown one good snapshot.
    // Showing the page again then runs into the error, and the old row has to survive it.
    PlayLua(R"(
        wait(0.1)
        local list = page:Find("Horizontal Layout/ListView")
        perf.snapshot = function() error("snapshot broke") end
        page.sceneObject:SetActive(false)
        coroutine.yield()
        page.sceneObject:SetActive(true)
        wait(0.1)
        assert(rows(list, "Horizontal Layout/Text_1") == "kept"))");
    // Taking the error proves that the failure was logged and not silently swallowed.
    EXPECT_TRUE(TakeError("snapshot broke"));
}

TEST(LuaMemoryPage, ShortensUsedInTextsWithoutTheScriptFolder) {
    const std::string folder = "/game/scripts/";
    const struct {
        std::string usedIn;
        size_t shownBytes;
    } cases[] = {
        {std::string(1000, 'x'), 1000},
        {std::string(1001, 'x'), 100},
        {folder + std::string(1000, 'y'), 1000},
        {std::string(99, 'z') + "😀" + std::string(1000, 'z'), 99},
    };
    // The folder is removed before the length is measured, so 14 + 1000 bytes come out as 1000,
    // uncut. A text of 1001 bytes is cut to 100. In the last case byte 100 is the first of the
    // emoji's four, so the cut moves back to 99 and leaves no broken character.
    for (const auto& [usedIn, shownBytes] : cases)
        EXPECT_EQ(XProfilerLuaMemoryPage::ShortenUsedIn(usedIn, folder).size(), shownBytes) << usedIn.size();
    // The folder is also removed when it is not at the very start: the leading @ and the rest of
    // the text stay.
    EXPECT_EQ(XProfilerLuaMemoryPage::ShortenUsedIn("@/game/scripts/a.lua:3; _G", folder), "@a.lua:3; _G");
}

} // namespace
