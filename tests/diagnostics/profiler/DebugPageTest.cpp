#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "diagnostics/profiler/XProfiler.h"
#include "engine/base/Files.h"
#include "engine/content/BuiltinResources.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/InputField.h"
#include "script/LuaEnvironment.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"
#include "tools/pack/Keys.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

constexpr const char* kChunkPath = "/res/Inject/LuaMain.lua";

class DebugPage : public WithLua<WithUi<RenderFixture>> {
public:
    DebugPage() {
        SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
        XProfiler::set_resolution(Vector2(1280, 720));
    }

    /// The client's debug page on the canvas, as the global `page`.
    Ref<Transform> OpenPage() {
        const Ref<Transform> page =
            BuiltinResources::Load<SceneObject>("DebugPage")->Instantiate(canvas())->transform();
        SetGlobal("page", page);
        Step(3);
        return page;
    }

    std::string FieldText(const std::string& path) {
        return Eval<std::string>(fmt::format("page:Find('{}'):GetComponent(Host.Engine.InputField).text", path));
    }

    /// Types the text into the field and ends the editing.
    void Type(const Ref<Transform>& page, const std::string& path, const std::string& text) {
        const Ref<InputField> field = page->Find(path)->GetComponent<InputField>();
        field->set_text(text);
        field->onEndEdit(text);
        Step();
    }

    /// Makes the keys, puts the developer key into the packaged data folder, and gives the keys' folder.
    std::string DeveloperKeys() {
        const std::string keys = scratchFolder() / "keys";
        Pack::GenerateKeys(keys);
        Files::WriteBytes(Paths::Join(dataFolder(), "developer.pub"),
                          Files::ReadBytes(Paths::Join(keys, "developer.pub")));
        return keys;
    }

    /// Serves the chunk, and its signature made by `rudar-pack sign` with those keys unless `signature` is given.
    void ServeChunk(const std::string& keys, const std::string& chunk,
                    const std::optional<std::string>& signature = std::nullopt) {
        const std::string file = scratchFolder() / "LuaMain.lua";
        Files::WriteText(file, chunk);
        Pack::SignWithDeveloperKey(keys, "res/Inject/LuaMain.lua", file);
        server.Serve(kChunkPath, chunk);
        server.Serve(std::string(kChunkPath) + ".sig", signature.value_or(Files::ReadText(file + ".sig")));
    }

    /// Fetches from the loopback server and waits until it has been asked for both files, then lets frames pass for the
    /// answers. The page asks for the two side by side: had the test gone on after one, what it serves next could
    /// still reach this fetch, and a chunk could meet the signature of the one before.
    void Fetch(const Ref<Transform>& page) {
        const auto asked = [&] {
            return std::pair(server.RequestCount(kChunkPath), server.RequestCount(std::string(kChunkPath) + ".sig"));
        };
        const auto [chunks, signatures] = asked();
        RunLua(fmt::format("page:Find('InjectBtn/InputField'):GetComponent(Host.Engine.InputField).text = '{}'",
                           server.Url().substr(std::string("http://").size())));
        Tap(page->Find("InjectBtn"));
        ASSERT_TRUE(StepUntil([&] { return asked() == std::pair(chunks + 1, signatures + 1); }));
        Step(20);
    }

    HttpTestServer server;
};

TEST_F(DebugPage, TypingAWidthKeepsTheReferenceAspectRatio) {
    const Ref<Transform> page = OpenPage();
    RunLua("assert(page:Find('Resolution/Text'):GetComponent(Host.Engine.Text).text == '1280 x 720')");
    EXPECT_EQ(FieldText("Resolution/InputField"), "1280 x 720");
    Type(page, "Resolution/InputField", "1000");
    EXPECT_EQ(FieldText("Resolution/InputField"), "1000 x 562");
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_EQ(Screen::height(), 562);
    // Not a whole number: nothing changes. Empty: the width being set stays.
    Type(page, "Resolution/InputField", "wide");
    EXPECT_EQ(FieldText("Resolution/InputField"), "wide");
    Type(page, "Resolution/InputField", "");
    EXPECT_EQ(FieldText("Resolution/InputField"), "1000 x 562");
    // A width of 0 shows but is not applied.
    Type(page, "Resolution/InputField", "0");
    EXPECT_EQ(FieldText("Resolution/InputField"), "0 x 0");
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_TRUE(Logged("is not applied"));
    EXPECT_EQ(XProfiler::resolution().x, 1280) << "changing the screen leaves the reference alone";
}

TEST_F(DebugPage, AHeldWidthButtonStepsByOneThenByTenAndOnceMoreAtRelease) {
    const Ref<Transform> page = OpenPage();
    Type(page, "Resolution/InputField", "1000");
    const Ref<Transform> button = page->Find("Resolution/AddButton");
    int last = Screen::width();
    TouchDown(CentreOf(button));
    const double pressedAt = Time::time();
    while (Time::time() - pressedAt < 5) {
        Step();
        const double held = Time::time() - pressedAt;
        const int expected = held <= 0.2 + 1e-4 ? 0 : held <= 3 + 1e-4 ? 1 : 10;
        ASSERT_EQ(Screen::width() - last, expected) << "after " << held << " s";
        last = Screen::width();
    }
    // The screen has grown under the finger: follow the button, then let go over it.
    TouchMove(CentreOf(button));
    last = Screen::width();
    TouchUp();
    EXPECT_EQ(Screen::width() - last, 1) << "the release is a click too, and ends the repeats";
    Step(3);
    EXPECT_EQ(Screen::width() - last, 1);
}

TEST_F(DebugPage, OnlyAChunkSignedWithTheDeveloperKeyRuns) {
    const std::string keys = DeveloperKeys();
    const Ref<Transform> page = OpenPage();
    ServeChunk(keys, "ran = (ran or 0) + 1 chunkName = debug.getinfo(1, 'S').source");
    Fetch(page);
    EXPECT_EQ(Eval<int>("ran"), 1);
    EXPECT_EQ(Eval<std::string>("chunkName"), "@Inject");

    // Altered after signing, unsigned, or signed for another path: nothing runs.
    const std::string file = scratchFolder() / "LuaMain.lua";
    ServeChunk(keys, "ran = ran + 1");
    server.Serve(kChunkPath, "ran = ran + 100");
    Fetch(page);
    ServeChunk(keys, "ran = ran + 1", "");
    Fetch(page);
    Files::WriteText(file, "ran = ran + 1");
    Pack::SignWithDeveloperKey(keys, "res/Other.lua", file);
    server.Serve(std::string(kChunkPath) + ".sig", Files::ReadText(file + ".sig"));
    Fetch(page);
    EXPECT_EQ(Eval<int>("ran"), 1);
    EXPECT_EQ(TakeErrors().size(), 3u);

    // An empty body runs nothing and logs nothing.
    ServeChunk(keys, "");
    Fetch(page);
    EXPECT_TRUE(TakeErrors().empty());

    // The host is back in the field after a restart.
    const std::string host = FieldText("InjectBtn/InputField");
    Restart();
    SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
    OpenPage();
    EXPECT_EQ(FieldText("InjectBtn/InputField"), host);
}

TEST_F(DebugPage, WithoutTheDeveloperKeyNothingFetchedRuns) {
    const std::string keys = scratchFolder() / "keys";
    Pack::GenerateKeys(keys);
    const Ref<Transform> page = OpenPage();
    ServeChunk(keys, "ran = true");
    Fetch(page);
    EXPECT_FALSE(Eval<bool>("ran"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(DebugPage, TheScriptsProfilerStartsAndSavesAndAFailureEndsOnlyItsAction) {
    const Ref<Transform> page = OpenPage();
    RunLua(R"(
        steps = ""
        package.preload["perf.profiler"] = function()
            return {start = function() steps = steps .. "start " end, save = function() error("disk full") end}
        end
        function g_start_assertions(argument) steps = steps .. "assert " .. argument .. " " end
        GUIManager = {getView = function() end, openView = function(name) steps = steps .. name end}
        page:Find("LuaDebugBtn/InputField"):GetComponent(Host.Engine.InputField).text = "all")");
    for (const char* button : {"SProfiler", "SProfiler", "LuaDebugBtn", "TimerProfiler"}) Tap(page->Find(button));
    RunLua(R"(
        assert(steps == "start assert all XeditorTimerProfilerView", steps)
        assert(page:Find("SProfiler/Text"):GetComponent(Host.Engine.Text).text == "LuaProfiler"))");
    EXPECT_TRUE(TakeError("disk full"));
    Tap(page->Find("SProfiler"));
    RunLua(R"(assert(page:Find("SProfiler/Text"):GetComponent(Host.Engine.Text).text == "StopSave"))");
}

TEST_F(DebugPage, EachHierarchyClickMakesAPanelAndTheSnapshotNamesItsFile) {
    const Ref<Transform> page = OpenPage();
    Tap(page->Find("AssetProfiler"));
    std::string saved;
    for (const LogLine& line : log())
        if (const size_t at = line.text.find("sava path: "); at != std::string::npos) saved = line.text.substr(at + 11);
    EXPECT_THAT(saved, AllOf(HasSubstr("AssetCacheProfiler/"), EndsWith(".assetcache")));
    EXPECT_TRUE(AssetProfilerDetail::Deserialize(saved)) << "the button writes the snapshot that it names";
    Tap(page->Find("Hierarchy"));
    // The panel now covers the button.
    RunLua(R"lua(
        Host.Engine.SceneObject("Sleeper"):SetActive(false)
        page:GetComponent(Host.XProfilerDebugPage):OnHierarchy()
        local panels = 0
        for _, root in ipairs(Host.Engine.Scenes.survivors:GetRootObjects()) do
            if root.name == "RuntimeHierarchyRoot(Clone)" then panels = panels + 1 end
        end
        assert(panels == 2, panels))lua");
    Step();
    RunLua(R"lua(
        -- The newest panel lists every object by depth, the first panel among them, and dims the inactive one.
        local lists = {}
        for _, root in ipairs(Host.Engine.Scenes.survivors:GetRootObjects()) do
            if root.name == "RuntimeHierarchyRoot(Clone)" then
                lists[#lists + 1] = root.transform:Find("Panel/Scroll View/Viewport/Content"):GetComponent(Host.Engine.Text).text
            end
        end
        local lines = lists[2]
        assert(lines:find("^Scripts\n"), lines)
        assert(lines:find("\n    Panel\n", 1, true), lines)
        assert(lines:find("<color=#7A8296>Sleeper</color>", 1, true), lines)
        assert(select(2, lines:gsub("\n%s*Panel\n", "")) == 2, "each object once"))lua");
    // Its close button takes the whole panel away.
    Tap(SceneObject::Find("RuntimeHierarchyRoot(Clone)/Button_close")->transform());
    Step();
    EXPECT_EQ(Eval<int>(R"lua((function()
        local panels = 0
        for _, root in ipairs(Host.Engine.Scenes.survivors:GetRootObjects()) do
            if root.name == "RuntimeHierarchyRoot(Clone)" and Host.IsAlive(root) then panels = panels + 1 end
        end
        return panels
    end)())lua"),
              1);
}

} // namespace
