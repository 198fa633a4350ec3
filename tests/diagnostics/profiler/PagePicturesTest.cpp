#include "tests/diagnostics/profiler/ProfilerPages.h"

#include <fmt/format.h>

namespace {

/// Each page at both screen sizes that the game targets, with a few rows of data, saved for people to look at.
class PagePictures : public Testing::ProfilerPages, public testing::WithParamInterface<std::pair<int, int>> {
public:
    PagePictures() {
        const auto [width, height] = GetParam();
        Engine::Screen::SetResolution(width, height);
        Build(R"({"rect": "stretch", "components": {"Image": {"color": "#2E3A30"}}})");
        Load("Box.prefab")->Instantiate();
        RunLua(R"(
            local Cache = Host.AssetManagement.AssetCache
            for _, name in ipairs({"主城场景.prefab", "Hero.prefab", "Sword.mat"}) do
                Cache.AddRawObject(nil, Engine.SceneObject(name), name)
            end)");
    }

    void Picture(const std::string& page) {
        Open(page);
        Step(40);
        const auto [width, height] = GetParam();
        Testing::SaveScreenshot(fmt::format("profiler_{}_{}x{}", page, width, height));
    }
};

TEST_P(PagePictures, AssetPage) {
    Picture("AssetPage");
}

TEST_P(PagePictures, AssetBundlePage) {
    Picture("AssetBundlePage");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PagePictures, testing::Values(std::pair(1280, 720), std::pair(2340, 1080)));

} // namespace
