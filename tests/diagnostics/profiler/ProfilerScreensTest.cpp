#include "engine/render/Screen.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"

#include <fmt/format.h>

using namespace Engine;
using namespace Testing;

namespace {

class ProfilerScreens : public WithInterface<RenderFixture>,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

/// The overlay over a bright backdrop, at each page of this folder, for people to look at: the Chinese titles must be
/// legible and every tab must show.
TEST_P(ProfilerScreens, EachPage) {
    const std::pair<int, int> size = GetParam();
    Screen::SetResolution(size.first, size.second);
    const auto backdrop = SceneObject::Create("Backdrop")->AddComponent<Camera>();
    backdrop->clearFlags = CameraClearFlags::SolidColor;
    backdrop->backgroundColor = Color(0.55f, 0.7f, 0.5f, 1);
    AddEventSystem();
    RunLua(R"(
        profiler = Engine.SceneObject("Holder"):AddComponent(Host.XProfiler)
        profiler:ShowView()
        Engine.Log.Info("Connected to the gate server")
        Engine.Log.Warning("The bundle ui_login took 2.4 s to load")
        Engine.Log.Error("GMEntityManager: no entity with id 42")
        for i = 1, 30 do print("frame " .. i .. ": 30 entities, 112 draw calls") end)");
    Step(10);
    const Ref<Transform> tabs = SceneObject::Find("XProfiler(Clone)/Canvas/Root/ListView/Content")->transform();
    const std::vector<std::pair<int, std::string>> pages = {{0, "device"}, {2, "log"}};
    for (const auto& [tab, name] : pages) {
        Tap(tabs->GetChild(tab));
        Step(10);
        // The third row of the log shows its message and stack trace.
        if (name == "log") {
            Tap(SceneObject::Find("XProfiler(Clone)/Canvas/Root/Viewport/LoggerPage(Clone)/Horizontal Layout/ListView/"
                                  "Content")
                    ->transform()
                    ->GetChild(2));
            Step(3);
        }
        SaveScreenshot(fmt::format("profiler-{}-{}x{}", name, size.first, size.second));
    }
    TakeError("no entity with id 42");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProfilerScreens, ::testing::Values(std::pair(1280, 720), std::pair(2340, 1080)));

} // namespace
