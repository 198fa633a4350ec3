/*
 * Fills the profiler with invented traffic, views and log lines, opens its overlay and saves
 * pictures of several pages at two screen sizes. The data goes in before the tabs are tapped, so
 * the lists have something to show by then. The pictures are the result, meant for the eye; the
 * test compares no values itself and ends by claiming the error it logged.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "network/NetworkProfiler.h"
#include "script/LuaEnvironment.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

#include <fmt/format.h>

using namespace Engine;
using namespace Testing;

namespace {

class ProfilerScreens : public WithLua<WithUi<RenderFixture>>,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

/// Some of everything that the pages show: messages of each type, script views and network statistics.
void FillThePages() {
    using Network::NetworkProfiler;
    NetworkProfiler::Enabled = true;
    // One counter runs through the three operations, giving ids 1 to 47 (40 + 6 + 1), so the
    // begin, response and end of a request meet under an id that no other request here shares.
    int sendId = 0;
    for (const auto& [operation, count, bytes] :
         std::vector<std::tuple<std::string, int, int>>{{"move", 40, 60}, {"chat", 6, 300}, {"enterScene", 1, 9000}})
        for (int i = 0; i < count; ++i) {
            NetworkProfiler::BeginProfilerInvoke(++sendId, "IMap", operation, 48);
            NetworkProfiler::BeginProfilerInvokeResponse(sendId, bytes);
            NetworkProfiler::EndProfilerInvoke(sendId);
        }
    // Twelve calls share four ids, 1000 to 1003, three calls apiece; id 1000 gets the sizes 120,
    // 124 and 128.
    for (int i = 0; i < 12; ++i) {
        NetworkProfiler::BeginProfilerCall(1000 + i % 4, 120 + i);
        NetworkProfiler::EndProfilerCall(1000 + i % 4);
    }
}

/// The overlay over a bright backdrop, at each page of this folder, for people to look at: the Chinese titles must be
/// legible and every tab must show.
TEST_P(ProfilerScreens, EachPage) {
    const auto [width, height] = GetParam();
    Screen::SetResolution(width, height);
    SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
    const auto backdrop = SceneObject::Create("Backdrop")->AddComponent<Camera>();
    backdrop->clearFlags = CameraClearFlags::SolidColor;
    backdrop->backgroundColor = Color(0.55f, 0.7f, 0.5f, 1);
    AddEventSystem();
    FillThePages();
    // Lua's require looks in package.preload first, so this function supplies the module without a
    // script file. It has to be in place before the views tab is opened, whose rows come from
    // __allView.
    RunLua(R"(
        package.preload["game.framework.Context"] = function()
            local views = {}
            for _, name in ipairs({"LoginView", "BagView", "ChatView", "MailView", "ShopView", "GuildView",
                                   "SkillView", "MapView", "TaskView", "FriendView"}) do views[name] = {} end
            return {__allView = views}
        end
        profiler = Host.Engine.SceneObject("Holder"):AddComponent(Host.XProfiler)
        profiler:ShowView()
        Host.Engine.Log.Info("Connected to the gate server")
        Host.Engine.Log.Warning("The bundle ui_login took 2.4 s to load")
        Host.Engine.Log.Error("GMEntityManager: no entity with id 42")
        for i = 1, 30 do print("frame " .. i .. ": 30 entities, 112 draw calls") end)");
    Step(10);
    const Ref<Transform> tabs = SceneObject::Find("XProfiler(Clone)/Canvas/Root/ListView/Content")->transform();
    // The numbers are child positions in the tab list, and tabs 4 to 6 are not visited. The names
    // serve the log case below and the picture names.
    const std::vector<std::pair<int, std::string>> pages = {
        {0, "device"}, {1, "views"}, {2, "log"}, {3, "network"}, {7, "debug"}};
    for (const auto& [tab, name] : pages) {
        Tap(tabs->GetChild(tab));
        Step(20);
        // The third row of the log shows its message and stack trace.
        if (name == "log") {
            Tap(SceneObject::Find("XProfiler(Clone)/Canvas/Root/Viewport/LoggerPage(Clone)/Horizontal Layout/ListView/"
                                  "Content")
                    ->transform()
                    ->GetChild(2));
            Step(3);
        }
        // The log page at the first size becomes profiler-log-1280x720, so the two sizes do not
        // overwrite each other's pictures.
        SaveScreenshot(fmt::format("profiler-{}-{}x{}", name, width, height));
    }
    // The runtime hierarchy panel over the debug page.
    RunLua(R"lua(Host.Engine.SceneObject.Find("XProfiler(Clone)/Canvas/Root/Viewport/DebugPage(Clone)")
                     :GetComponent(Host.XProfilerDebugPage):OnHierarchy())lua");
    Step(3);
    SaveScreenshot(fmt::format("profiler-hierarchy-{}x{}", width, height));
    // Claims the error that the script logged on purpose.
    TakeError("no entity with id 42");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProfilerScreens, ::testing::Values(std::pair(1280, 720), std::pair(2340, 1080)));

} // namespace
