#include "tests/diagnostics/profiler/ProfilerPages.h"

namespace {

using AssetPages = Testing::ProfilerPages;

/// Four local raw assets named by fruit, and two of a bundle "orchard".
constexpr const char* kFruit = R"(
    Cache = Host.AssetManagement.AssetCache
    orchard = Host.AssetManagement.XAssetBundle()
    orchard.BundleName = "orchard"
    objects = {}
    for _, name in ipairs({"apple", "Banana", "Apple", "banana"}) do
        objects[name] = Engine.SceneObject(name)
        Cache.AddRawObject(nil, objects[name], name)
    end
    for _, name in ipairs({"cherry", "Cherry"}) do
        objects[name] = Engine.SceneObject(name)
        Cache.AddRawObject(orchard, objects[name], name)
    end)";

TEST_F(AssetPages, TheSubMenuOpensTheCacheTabByItself) {
    Open("AssetPage");
    PlayLua(R"(
        wait(1)
        local viewport = page:Find("Viewport"):GetComponent(Host.XGUI.XViewport)
        assert(viewport.activeView == "AssetCachePage", viewport.activeView)
        local cache = viewport:GetViewInfo("AssetCachePage").SceneObject
        assert(cache and cache:GetComponent(Host.XProfilerAssetCachePage))
        assert(rows(page:Find("Tabs"), "Text") == "AssetCache,AssetBundle", rows(page:Find("Tabs"), "Text"))
        page:Find("Tabs/Content"):GetChild(1):GetComponent(Host.XGUI.XButton).isSelected = true
        wait(1)
        assert(viewport.activeView == "AssetBundlePage", viewport.activeView))");
}

TEST_F(AssetPages, RawAssetsSortDescendingWithDestroyedOnesLastInRegistryOrder) {
    RunLua(kFruit);
    Open("AssetCachePage");
    PlayLua(R"(
        local raw = page:Find("Horizontal Layout/ListView")
        wait(0.2)
        assert(rows(raw, "Horizontal Layout/Text_name") == "Cherry,cherry,Banana,banana,Apple,apple", rows(raw, "Horizontal Layout/Text_name"))
        assert(rows(raw, "Horizontal Layout/Text_type"):find("^SceneObject"))

        page:Find("Horizontal Layout/ListView/Head/Button_owner"):GetComponent(Engine.Toggle).isOn = true
        wait(0.2)
        local owners = rows(raw, "Horizontal Layout/Text_owner")
        assert(owners == "Local,Local,Local,Local,AssetBundle,AssetBundle", owners)

        objects["Banana"]:Destroy()
        objects["apple"]:Destroy()
        coroutine.yield()
        page:Find("Horizontal Layout/ListView/Head/Button_owner"):GetComponent(Engine.Toggle).isOn = false
        page:Find("Horizontal Layout/ListView/Head/Button_name"):GetComponent(Engine.Toggle).isOn = true
        wait(0.2)
        local names = rows(raw, "Horizontal Layout/Text_name")
        assert(names == "Cherry,cherry,banana,Apple,apple,Banana", names))");
}

TEST_F(AssetPages, TheCacheRefreshesBySixSecondsOfTheClock) {
    Open("AssetCachePage");
    PlayLua(R"(
        local raw = page:Find("Horizontal Layout/ListView")
        wait(0.5)
        assert(rows(raw, "Horizontal Layout/Text_name") == "")
        Host.AssetManagement.AssetCache.AddRawObject(nil, Engine.SceneObject("late"), "late")
        wait(5)
        assert(rows(raw, "Horizontal Layout/Text_name") == "", "not before six seconds")
        wait(1)
        assert(rows(raw, "Horizontal Layout/Text_name") == "late"))");
}

TEST_F(AssetPages, BundlesShowTheirCountsAndTimesWithBlanksAroundTheSlash) {
    Load("Box.prefab")->Instantiate();
    Open("AssetBundlePage");
    PlayLua(R"(
        local list = page:Find("Horizontal Layout/ListView")
        wait(0.2)
        assert(rows(list, "Horizontal Layout/Text_name") == "props.asset", rows(list, "Horizontal Layout/Text_name"))
        assert(rows(list, "Horizontal Layout/Text_num") == "1 / 1", rows(list, "Horizontal Layout/Text_num"))
        local bundle = Host.AssetManagement.AssetBundleManager.Instance.XAssetBundleMap["props.asset"]
        bundle.DestoryTime = -1
        page:Find("Horizontal Layout/ListView/Head/Button_time"):GetComponent(Engine.Toggle).isOn = true
        wait(0.2)
        local time = rows(list, "Horizontal Layout/Text_time")
        assert(time:find("^%-?%d+ / %-1$"), time))");
}

} // namespace
