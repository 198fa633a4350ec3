/*
 * Runs the scripts that watch the device and those that change it, on a described phone whose
 * clock the tests step by hand. DeviceWatch attaches the monitoring component, and its listeners
 * append to the Lua list seen, so the order and number of events can be compared as one line of
 * text. Crash reports are read back from the storage folder instead. The brightness test needs a
 * real picture, and the restart test starts the whole program as a separate process.
 */
#include "core/XConfig.h"
#include "engine/host/Application.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "platform/PlatformHooks.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;

class DeviceWatch : public Testing::PhoneFixture {
protected:
    DeviceWatch() {
        UsePhone(R"({"model": "Xiaomi M2012K11AC"})");
        // Names such as Engine and Host.DevicesComponent are used here, so UsePhone, which defines
        // Engine, has to come first. A listener called without a value is noted as "raised".
        RunLua(R"lua(
            Devices, seen = Host.DevicesComponent, {}
            function note(value) seen[#seen + 1] = value or "raised" end
            monitor = Engine.SceneObject("rudar"):AddComponent(Devices)
        )lua");
    }

    std::vector<Json> CrashReports() const {
        std::vector<Json> reports;
        // The reports keep the order in which the folder is listed, and the test below relies on
        // that order when it indexes them.
        for (const std::string& file : Files::List(storageFolder() + "/crashes"))
            reports.push_back(Json::Parse(Files::ReadText(storageFolder() + "/crashes/" + file)));
        return reports;
    }
};

TEST_F(DeviceWatch, IdleStagesNeedAListenerAndEndWithInput) {
    // The idle time passes before anyone listens, yet both stages must be delivered once a
    // listener is set.
    StepSeconds(25);
    PlayLua(R"lua(
        Devices.onDoAction = note
        wait(1)
        expect(seen, "1 2")
        Engine.InputQueue.TouchDown(0, Engine.Vector2(5, 5))
        wait(3)
        Engine.InputQueue.TouchUp(0)
    )lua");
    // Idle time restarts at the release of the touch. After 9.9 seconds nothing is new, after 19.9
    // stage 1 has been reported, and after 20.2 stage 2.
    StepSeconds(9.9);
    RunLua("expect(seen, '1 2 0')");
    StepSeconds(10);
    RunLua("expect(seen, '1 2 0 1')");
    StepSeconds(0.3);
    RunLua("expect(seen, '1 2 0 1 2')");
}

TEST_F(DeviceWatch, TheFrameRateSurvivesStoppedTime) {
    // The 30 + 5 + 15 = 50 frames run at three time scales, and the rate must still come out as
    // 50, so it cannot be measured in scaled time.
    Step(30);
    Time::set_timeScale(0);
    Step(5);
    Time::set_timeScale(2);
    Step(15);
    EXPECT_NEAR(Eval<float>("Devices.currentFPS"), 50, 0.01);
}

TEST_F(DeviceWatch, ReportsChangesOfTheDeviceUntilDisabled) {
    // The 1 comes from the orientation listener, the only one here that passes on its value. The
    // second memory warning is sent after the component is disabled and must add nothing. The 100
    // frames without focus last 0.02 seconds each, which gives the 2 seconds.
    PlayLua(R"lua(
        monitor:AddComponent(Host.ScreenOrientationComponent)
        Devices.onNetworkReachability = function() note("network") end
        Devices.onLowMemory = function() note("memory") end
        Host.ScreenOrientationComponent.onUpdateOrientation = note
        wait(61)
        Engine.Application.NotifyFocus(false)
        Engine.Device.reachability = Engine.NetworkReachability.CarrierData
        Engine.Screen.SetResolution(200, 300)
        wait(100)
        Engine.Application.NotifyFocus(true)
        Engine.Application.NotifyLowMemory()
        monitor.enabled = false
        Engine.Application.NotifyLowMemory()
        expect(seen, "1 network memory")
        assert(math.abs(Devices.leaveFocusTime - 2) < 0.001)
    )lua");
}

TEST_F(DeviceWatch, SomeModelsAskForARestartByHand) {
    // The phone model set in the constructor makes a restart go through this hook, and the
    // application itself must not begin to quit. The hook outlives the test, so it is cleared at
    // the end.
    PlatformHooks::closeApplication = []() -> Routine { co_return Log::Info("asked"); };
    RunLua("Mobile.RestartApplication()");
    Step(2);
    EXPECT_TRUE(Logged("asked"));
    EXPECT_FALSE(Application::isQuitting());
    PlatformHooks::closeApplication = nullptr;
}

TEST_F(DeviceWatch, CrashReportsBeginWithTheServiceAndAreNotRepeated) {
    Files::WriteText(dataFolder() + "/secrets.json", R"({"crashReportIds": ["ios", "release", "test"]})");
    Files::WriteText(XConfig::c_Path(), R"({"m_TestDownloadUrls": ["x"], "m_CrashReportAppIDs": ["a", "b"]})");
    XConfig::ReadConfigAtFile();
    // The "early" exception precedes InitCrashReport and leaves no report. The repeating error is
    // raised in several of the 5 frames but is stored once, which makes two reports in all.
    PlayLua(R"lua(
        Host.XLogger.ReportException("early", "m", "s")
        Host.PlugManager.Instance:InitCrashReport()
        assert(Host.PlugManager.Instance.transform.parent == monitor.transform)
        Host.XLogger.ReportException("handled", "m", "s")
        monitor:CallRepeating(0, 0.02, function() error("again") end)
        wait(5)
    )lua");
    EXPECT_TRUE(TakeError("again"));
    const std::vector<Json> reports = CrashReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].GetString("name"), "handled");
    // The id is the second one from secrets.json, not one of those in the configuration.
    EXPECT_EQ(reports[0].GetString("appId"), "release");
    EXPECT_THAT(reports[1].GetString("message"), testing::HasSubstr("again"));
    EXPECT_THAT(reports[1].GetString("stackTrace"), testing::HasSubstr("traceback"));
}

using MobileUtility = Testing::PhoneScreenFixture;

TEST_F(MobileUtility, BrightnessDimsTheWindowButNotCaptures) {
    UsePhone(R"({"brightness": 128, "systemVersion": 33})");
    // The phone's 128 is read as 0.5. The window has no brightness of its own (-1) until the frame
    // after it is set.
    PlayLua(R"lua(
        assert(Mobile.GetApplicationBrightness() == 0.5 and Mobile.GetBuildSdkVersion() == 33)
        Mobile.CopyClipboard("你好")
        assert(Phone.clipboard == "你好")
        Mobile.SetApplicationBrightness(0.5)
        assert(Mobile.GetActivityBrightness() == -1)
        wait(1)
        assert(Mobile.GetActivityBrightness() == 0.5)
    )lua");
    Graphics::Clear(nullptr, Color(1, 1, 1, 1));
    // White is shown as 153, which is 0.6 of 255, at a brightness of 0.5, while the captured pixel
    // keeps its full value.
    EXPECT_TRUE(Testing::Near(Window::current()->ShownPicture()->ReadPicture().At(9, 9), {153, 153, 153, 255}));
    EXPECT_TRUE(Testing::Near(Testing::ScreenPixel(9, 9), {255, 255, 255, 255}));
}

TEST(Restart, RunsTheProgramAgainAfterAnOrderlyShutDown) {
    const Testing::TempFolder folder;
    // The counter lives in the storage folder, so the second process finds 1 there and ends. The
    // first yields for ever after asking for the restart, so only the restart can end it. The
    // argument "a b" must arrive again as one piece.
    Files::WriteText(folder / "main.lua", R"lua(
        local run = Host.Engine.Preferences.GetInt("run") + 1
        Host.Engine.Preferences.SetInt("run", run)
        print("run " .. run .. " with " .. ...)
        if run == 1 then
            Host.XMobileUtility.RestartApplication()
            while true do coroutine.yield() end
        end
    )lua");
    Testing::Process process("rudar",
                             {"--no-draw", "--storage", folder.path(), "--script", folder / "main.lua", "a b"});
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_THAT(process.output(), testing::EndsWith("run 2 with a b\n"));
}

} // namespace
