/*
 * Exercises the profiler's shell from outside: the small touch button, the overlay that five taps
 * on it open, the tabs inside, and the static switches that scripts call. Button and overlay take
 * turns, so most checks come down to which of the two is active after a gesture. Input goes in
 * through C++ helpers, while the state is read by Lua chunks that share globals such as `profiler`
 * and `page`. The objects sit among the roots of Engine.Scenes.survivors, where the helpers look
 * for them even when they are hidden.
 */
#include "diagnostics/profiler/XProfiler.h"
#include "engine/base/Files.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class ProfilerShell : public WithInterface<RenderFixture> {
public:
    // Defines the Lua helpers. `touch` gives the button deep inside its clone, so tests ask for
    // activeInHierarchy, which also turns false when the clone's root is switched off. `overlay`
    // gives nil until the overlay has first been made. `lines` counts line ends: "a\nb\n" gives 2,
    // and a last line without its end is not counted.
    ProfilerShell() {
        AddEventSystem();
        RunLua(R"lua(
            Profiler = Host.XProfiler
            function find(path) return Engine.SceneObject.Find(path) end
            -- Also those that are hidden, which a search does not find.
            function lasting(name)
                for _, root in ipairs(Engine.Scenes.survivors:GetRootObjects()) do
                    if root.name == name then return root end
                end
            end
            function touch()
                local made = lasting("MobileTouch(Clone)")
                return made and made.transform:Find("Canvas/Root/Button").sceneObject
            end
            function overlay() return lasting("XProfiler(Clone)") end
            function page(name) return find("XProfiler(Clone)/Canvas/Root/Viewport/" .. name .. "(Clone)") end
            function lines(text) local n = 0 for _ in text:gmatch("[^\n]*\n") do n = n + 1 end return n end)lua");
    }

    /// Taps the middle of the object at that path.
    void TapAt(const std::string& path) {
        // The search passes over hidden objects, so tapping one fails here. The assertion leaves
        // just this helper; the calling test carries on with its next statement.
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object) << path;
        Tap(object->transform());
    }

    void TapTouchButton() { TapAt("MobileTouch(Clone)/Canvas/Root/Button"); }

    // Press and release get a frame apiece, so two calls in a row arrive as two separate key
    // presses.
    void PressEscape() {
        InputQueue::KeyDown(KeyCode::Escape);
        Step();
        InputQueue::KeyUp(KeyCode::Escape);
        Step();
    }
};

TEST_F(ProfilerShell, TheFifthTapOpensTheOverlayOnTheDevicePageAndEscapeClosesIt) {
    // Adding the component is enough to make the button and start the log capture; the overlay is
    // not made until it is first opened.
    RunLua(R"(
        profiler = Engine.SceneObject("Holder"):AddComponent(Profiler)
        assert(touch() and touch().activeInHierarchy and not overlay())
        assert(Host.XProfilerLoggerPage.s_IsEnableLogger))");
    Step();
    for (int tap = 0; tap < 4; ++tap) TapTouchButton();
    RunLua("assert(not overlay() and not profiler.isShow)");
    TapTouchButton();
    Step(3);
    // The device page holds two parallel texts, names on the left and values in a child. A row is
    // matched up only by its line number, so both must have the same number of lines.
    PlayLua(R"(
        assert(profiler.isShow and overlay().activeSelf and not touch().activeInHierarchy)
        local device = page("DeviceInfo")
        assert(device, "the device page opens first")
        local content = device.transform:Find("Scroll View/Viewport/Content")
        local names = content:GetComponent(Engine.Text).text
        local values = content:Find("Text_value"):GetComponent(Engine.Text).text
        assert(names:find("processorCount") and names:find("platform"), names)
        assert(lines(names) == lines(values) and lines(names) >= 7, names)
        assert(values:find(tostring(Engine.Device.processorCount)), values))");
    // Taps while open are not counted: closing and tapping four more times leaves it closed.
    PressEscape();
    // Closing hides the overlay and keeps the object: `overlay()` still finds it among the
    // surviving roots.
    RunLua("assert(not profiler.isShow and not overlay().activeSelf and touch().activeInHierarchy)");
    for (int tap = 0; tap < 4; ++tap) TapTouchButton();
    RunLua("assert(not profiler.isShow)");
    TapTouchButton();
    RunLua("assert(profiler.isShow)");
    // Escape never opens.
    PressEscape();
    // This second press comes with the overlay already closed.
    PressEscape();
    RunLua("assert(not profiler.isShow and touch().activeInHierarchy)");
}

TEST_F(ProfilerShell, SwitchingOffHidesTheButtonAndStopsTheCaptureForGood) {
    // The static switch needs no profiler beforehand: it makes an object named XProfiler even to
    // switch it off. Switching on again must reuse that one, hence the count of 1. The record list
    // stays empty through both prints, because the capture that ended with the switch-off does not
    // come back.
    RunLua(R"(
        Profiler.ActivedProfiler(false)
        local made = lasting("XProfiler")
        assert(made and made:GetComponent(Profiler), "one is made when there is none")
        assert(touch() and not touch().activeInHierarchy)
        print("while off")
        assert(Host.XProfilerLoggerPage.s_RecordLogs.Count == 0)
        Profiler.ActivedProfiler(true)
        assert(touch().activeInHierarchy and #Engine.SceneObject.FindComponents(Profiler) == 1)
        print("on again")
        assert(Host.XProfilerLoggerPage.s_RecordLogs.Count == 0, "switching on does not restart the capture"))");
    // Escape with the overlay closed and the profiler on shows the button again.
    RunLua("lasting(\"MobileTouch(Clone)\"):SetActive(false)");
    PressEscape();
    RunLua("assert(touch().activeInHierarchy)");
    // The close button shows the touch button even while switched off.
    RunLua(R"(
        local profiler = lasting("XProfiler"):GetComponent(Profiler)
        profiler:Show()
        profiler:EnabledProfiler(false)
        assert(profiler.isShow and overlay().activeSelf, "switching off leaves an open overlay open"))");
    Step(2);
    TapAt("XProfiler(Clone)/Canvas/Root/ListView/closeBtn");
    RunLua("assert(not overlay().activeSelf and touch().activeInHierarchy)");
}

TEST_F(ProfilerShell, EveryTabOpensItsPage) {
    RunLua("profiler = Engine.SceneObject('Holder'):AddComponent(Profiler) profiler:ShowView()");
    Step(10);
    const Ref<SceneObject> content = SceneObject::Find("XProfiler(Clone)/Canvas/Root/ListView/Content");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->transform()->childCount(), 8) << "every tab shows without scrolling";
    // The device page comes last because it is the one that opens by itself; by then another page
    // is showing, and the tap has to bring about a real change.
    const std::vector<std::pair<int, std::string>> pages = {
        {1, "ModuleAllView"}, {2, "LoggerPage"}, {3, "NetworkPage"}, {7, "DebugPage"}, {0, "DeviceInfo"}};
    for (const auto& [tab, name] : pages) {
        Tap(content->transform()->GetChild(tab));
        Step(3);
        SetGlobal("name", name);
        RunLua(R"(
            local port = overlay().transform:Find("Canvas/Root/Viewport"):GetComponent(XGUI.XViewport)
            assert(port.activeView == name and page(name) and page(name).activeInHierarchy, name))");
    }
}

TEST_F(ProfilerShell, TheDebugConsoleIsTheOverlay) {
    // No profiler has been added here, so finding one proves that InitDebug made it and left it
    // enabled.
    RunLua(R"(
        Host.XOptimizeUtility.InitDebug()
        assert(lasting("XProfiler"):GetComponent(Profiler).isEnabled and touch().activeInHierarchy))");
}

TEST_F(ProfilerShell, TheProfilingSdkRecordsTheButtonsMarkers) {
    // The two buttons are of different kinds, and the recording must hold a marker of both names
    // looked for below. The group path ".." leads from the first button to its parent, which
    // carries the XButtonGroup.
    const Ref<Transform> buttons =
        Build(R"({"rect": {"size": [400, 100]}, "components": {"XButtonGroup": {}}, "children": [
        {"name": "Grouped", "rect": {"position": [-100, 0], "size": [150, 80]},
         "components": {"Image": {}, "XButton": {"group": ".."}}},
        {"name": "Normal", "rect": {"position": [100, 0], "size": [150, 80]},
         "components": {"Image": {}, "XNormalButton": {}}}]})");
    Step();
    RunLua(R"(
        Profiler.ActivedProfilingSdk()
        Profiler.ActivedProfilingSdkUploader()
        sdk = find("ProfilingSdk")
        assert(sdk and sdk:GetComponent(Engine.ProfilingRecorder).path ~= ""))");
    Tap(buttons->Find("Grouped"));
    Tap(buttons->Find("Normal"));
    // The path has to be read while the recorder exists. The file is opened only after the object
    // is destroyed and a frame has passed.
    const std::string path = Eval<std::string>("sdk:GetComponent(Engine.ProfilingRecorder).path");
    RunLua("sdk:Destroy()");
    Step();
    const std::string recording = Files::ReadText(path);
    EXPECT_NE(recording.find("\"XButton.value\""), std::string::npos) << recording;
    // The quotes belong to the search: without them the text would also be found inside a longer
    // name such as XButton.onClick.
    EXPECT_NE(recording.find("\"Button.onClick\""), std::string::npos) << recording;
}

TEST_F(ProfilerShell, TheResolutionIsTakenAtFirstUseAndScriptsMaySetIt) {
    // The first read must come before SetResolution, since that read fixes the value; the other
    // way round it would give 640 by 360. After that, only the assignment changes it.
    RunLua(R"(
        local size = Profiler.resolution
        assert(size.x == Engine.Screen.width and size.y == Engine.Screen.height)
        Engine.Screen.SetResolution(640, 360)
        assert(Profiler.resolution.x == size.x)
        Profiler.resolution = Engine.Vector2(100, 50)
        assert(Profiler.resolution.x == 100 and Profiler.resolution.y == 50))");
}

} // namespace
