/*
 * Renders the profiler pages with sample data and saves a screenshot of each for people to judge;
 * no picture is compared here. The constructor sets the screen size from the test parameter and
 * fills the asset cache, the scene object pools, a Lua global and one ObjectPool. Each test then
 * opens its page through Picture, so every page finds the same data.
 */
#include "core/ObjectPool.h"
#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "tests/diagnostics/profiler/ProfilerPages.h"

#include <fmt/format.h>

namespace {

/// Each page at both screen sizes that the game targets, with a few rows of data, saved for people to look at.
class PagePictures : public Testing::ProfilerPages, public testing::WithParamInterface<std::pair<int, int>> {
public:
    PagePictures() : ProfilerPages(true) {
        const auto [width, height] = GetParam();
        Engine::Screen::SetResolution(width, height);
        Build(R"({"rect": "stretch", "components": {"Image": {"color": "#2E3A30"}}})");
        Load("Box.prefab")->Instantiate();
        RunLua(R"(
            local Cache = Host.AssetManagement.AssetCache
            for _, name in ipairs({"主城场景.prefab", "Hero.prefab", "Sword.mat"}) do
                Cache.AddRawObject(nil, Engine.SceneObject(name), name)
            end
            local effects = Host.GopManager.Instance:TryGet("特效 Effects")
            for _, key in ipairs({"火焰 fire", "火焰 fire", "smoke"}) do effects:Release(Engine.SceneObject(key), key) end
            Host.GopManager.Instance:TryGet("HPBar")
            gameState = {hero = {name = "英雄", level = 3}, bag = {1, 2, 3}})");
        // Takes three elements and gives one back, which leaves the pool with two active and one
        // held, so both counts on its row are above zero.
        for (int i = 0; i < 3; ++i) m_Taken.push_back(m_Pool.Get());
        m_Pool.Release(m_Taken.back());
    }

    void Picture(const std::string& page) {
        Open(page);
        Step(40);
        const auto [width, height] = GetParam();
        // The page name and the size both go into the file name, so the runs at the two sizes do
        // not overwrite each other.
        Testing::SaveScreenshot(fmt::format("profiler_{}_{}x{}", page, width, height));
    }

private:
    ObjectPool<AssetProfilerDetail::XRawObjectInfo> m_Pool;
    std::vector<Ref<AssetProfilerDetail::XRawObjectInfo>> m_Taken;
};

TEST_P(PagePictures, AssetPage) {
    Picture("AssetPage");
}

TEST_P(PagePictures, AssetBundlePage) {
    Picture("AssetBundlePage");
}

TEST_P(PagePictures, ObjectPoolPage) {
    Picture("ObjectPoolPage");
}

TEST_P(PagePictures, ObjectPoolGOPPage) {
    Picture("ObjectPoolGOPPage");
    // Turning on the first pool row fills the second list with its keys. That needs a picture
    // under a name of its own, as Picture has already saved the page without them.
    PlayLua(R"(
        page:Find("Horizontal Layout/ListView/Content"):GetChild(0):GetComponent(Engine.Toggle).isOn = true
        wait(0.2))");
    const auto [width, height] = GetParam();
    Testing::SaveScreenshot(fmt::format("profiler_ObjectPoolGOPPage_keys_{}x{}", width, height));
}

TEST_P(PagePictures, LuaPage) {
    Picture("LuaPage");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PagePictures, testing::Values(std::pair(1280, 720), std::pair(2340, 1080)));

} // namespace
