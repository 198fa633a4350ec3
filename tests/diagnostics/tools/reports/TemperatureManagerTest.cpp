/*
 * Checks the on-screen readout of battery temperature, memory and frame rate, and the memory line
 * it logs. Readings come from a device profile, from the machine's own sensor or from a call that
 * plays the phone. Configure must run before the readout is used, since it decides whether the
 * plug-in is asked at all. Label text is taken from the controls of the last pass, and logged
 * figures are split from the file.
 */
#include "assets/AssetManager.h"
#include "core/AssetDefine.h"
#include "core/XConfig.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/immediate/GUI.h"
#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The start of the readout's label, by which it is told apart from other controls.
constexpr std::string_view kReadoutHead = "<color=#00ff00><size=16>";
// The log is written at this frame and again at twice its number, not in between.
constexpr int kLogFrame = 120;

class TemperatureReadout : public Testing::WithLua<Testing::RenderFixture> {
public:
    /// The configuration is read once a run.
    void Configure(bool isSdkBuild) {
        const Json config =
            Json::Object{{"m_TestDownloadUrls", Json::Array{"http://127.0.0.1:1"}}, {"m_SDKPattern", isSdkBuild}};
        // The file must be in place before it is read on the next line.
        Files::WriteText(XConfig::c_Path(), config.Dump());
        XConfig::ReadConfigAtFile();
    }

    /// The readout's label in the last pass.
    static GUIControl Readout() {
        // Returns a copy, which stays valid when later frames draw new controls.
        for (const GUIControl& control : GUI::lastControls())
            if (control.text.starts_with(kReadoutHead)) return control;
        Fail("the readout is not shown");
    }

    std::vector<std::string> LogValues() {
        // The groups are separated by blanks, which the byte counts also hold.
        std::string line = Files::ReadText(logFile());
        // Turns the labels into the separator that already stands between the values of a group:
        // "asset:0 B/5 B heap:0 B/7 B" becomes "/0 B/5 B/0 B/7 B".
        for (const char* label : {"asset:", " heap:", " lua:", " ab:"}) line = Strings::Replace(line, label, "/");
        std::vector<std::string> values = Strings::Split(line, '/');
        // The label at the start of the line leaves an empty first value, which would shift the
        // indices by one.
        if (!values.empty() && values.front().empty()) values.erase(values.begin());
        return values;
    }

    static std::string logFile() { return AssetManagement::AssetDefine::ExternalSDCardsPath() + "logs/mem.log"; }
};

// Readings are tenths of a degree, so 300 and 345 show as 30 and 34.5. The heap of 3 << 30 bytes
// shows as 3072 MB. The first reading is kept as the starting point while temperatureInt follows
// the newest.
TEST_F(TemperatureReadout, ShowsTheBatteryReadingsOfThePlugInBesideTheMemory) {
    Files::WriteText(dataFolder() + "/device.json", R"({"temperature": [300, 345]})");
    Configure(true);
    PlayLua(R"(
        local Engine = Host.Engine
        local calls = {}
        Engine.DesktopPhone.onCall = function(method) calls[#calls + 1] = method end
        Engine.Memory.heapInUse = 3 << 30
        local readout = Host.TemperatureManager.Instance
        assert(readout.name == "Temperature" and Host.TemperatureManager.Instance == readout)
        local readings, frames = {}, {}
        readout.temperatureFunc = function(reading)
            readings[#readings + 1], frames[#frames + 1] = reading, Engine.Time.frameCount
        end
        readout.isShowTemperature = true
        repeat coroutine.yield() until #readings == 2
        assert(readings[1] == 300 and readings[2] == 345 and calls[1] == "StartGetTemperature")
        -- A second of real time apart, at 50 frames a second.
        assert(math.abs(frames[2] - frames[1] - 50) <= 1, frames[2] - frames[1])
        assert(readout.firstTemperature == 300 and readout.temperatureInt == 345)
        coroutine.yield()
    )");
    EXPECT_TRUE(Logged("————调用了获取安卓电池温度方法————"));
    const GUIControl readout = Readout();
    EXPECT_EQ(readout.rect, Rect(512, 10, 1000, 80));
    EXPECT_THAT(readout.text, StartsWith(std::string(kReadoutHead) + "\nheap: 3072.00 MB/"));
    EXPECT_THAT(readout.text, HasSubstr(" 温度：30℃ -> 34.5℃</size></color>"));
    EXPECT_THAT(readout.text, HasSubstr("  FPS:50.00 \nAllocated："));
    Testing::SaveScreenshot("temperature-readout");

    // A test can play a warmer phone, until the reports stop.
    PlayLua(R"(
        local readout = Host.TemperatureManager.Instance
        Host.Engine.DesktopPhone.SendTemperature(412)
        coroutine.yield(); coroutine.yield()
        assert(readout.temperatureInt == 412 and readout.firstTemperature == 300)
        readout:StopGetTemperature()
        local before = readout.temperatureInt
        for _ = 1, 120 do coroutine.yield() end
        assert(readout.temperatureInt == before)
        assert(not pcall(Host.Engine.DesktopPhone.SendTemperature, 400))
    )");
    // After the stop, the Lua code waited 120 frames, 2.4 seconds at 50 a second. With a reading
    // each second a change would have shown by then.
    EXPECT_TRUE(Logged("————调用了关闭安卓电池温度方法————"));
    EXPECT_THAT(LuaError("Host.TemperatureManager.Instance:TemperatureBroadcast('34.5')"),
                HasSubstr("\"34.5\" is not a reading"));
}

// Sixty frames are more than the second between readings, so a plug-in in use would have been
// called. The missing class then makes the stop fail even without an SDK build: the callback runs,
// the error reaches the caller and it is logged as well.
TEST_F(TemperatureReadout, AsksThePlugInOnlyInSdkBuildsAndPassesFailuresOn) {
    Configure(false);
    PlayLua(R"(
        local calls = 0
        Host.Engine.DesktopPhone.onCall = function() calls = calls + 1 end
        local readout = Host.TemperatureManager.Instance
        for _ = 1, 60 do coroutine.yield() end
        assert(calls == 0 and readout.temperatureInt == 0)
        readout.className = "com.manager.Missing"
        local failed = false
        assert(not pcall(readout.StopGetTemperature, readout, function() failed = true end))
        assert(failed)
    )");
    EXPECT_TRUE(TakeError("com.manager.Missing"));
}

TEST_F(TemperatureReadout, ReadsTheMachinesSensorWithoutAProfile) {
    const std::string sensor = "/sys/class/thermal/thermal_zone0/temp";
    // Linux gives thousandths of a degree, and dividing by 100 makes tenths: 45200 becomes 452.
    // Without the sensor file, 300 is expected.
    const int expected = Files::Exists(sensor) ? int(std::stoll(Files::ReadText(sensor)) / 100) : 300;
    Configure(true);
    // reading is a global so that Eval can fetch it after the chunk has ended.
    PlayLua(R"(
        local readout = Host.TemperatureManager.Instance
        reading = nil
        readout.temperatureFunc = function(value) reading = value end
        repeat coroutine.yield() until reading
    )");
    // The machine may warm or cool a little between the two readings.
    EXPECT_NEAR(Eval<int>("reading"), expected, 50);
}

// The profile is read even when the plug-in is not asked, and its error names the file, the key
// and the value. It is both raised and logged, so the test takes it twice.
TEST_F(TemperatureReadout, NamesTheProfileWhoseReadingsAreNoNumbers) {
    Files::WriteText(dataFolder() + "/device.json", R"({"temperature": ["hot"]})");
    Configure(false);
    const std::string error = LuaError("Host.TemperatureManager.Instance:StopGetTemperature()");
    EXPECT_THAT(error, HasSubstr("device.json: \"temperature\": \"hot\" is not a number"));
    EXPECT_TRUE(TakeError("StopGetTemperature"));
}

TEST_F(TemperatureReadout, KeepsPeaksWhileHiddenAndShowsTheLastRunsLine) {
    Configure(false);
    AssetManagement::AssetManager::Instance();
    SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
    RunLua("Host.TemperatureManager.Instance.isShowTemperature = false");
    while (Time::frameCount() < kLogFrame) {
        Step();
        // The file must be missing in each frame before the 120th and present in that one.
        ASSERT_EQ(Files::Exists(logFile()), Time::frameCount() == kLogFrame) << Time::frameCount();
    }
    const std::vector<std::string> values = LogValues();
    // Asset, heap and lua have a current value and a peak each, which makes six; the remaining
    // three belong to ab.
    ASSERT_EQ(values.size(), 9u) << Files::ReadText(logFile());
    // While the readout is hidden the current values stay at zero, yet the peaks beside them are
    // still measured.
    for (const size_t shown : {0, 2, 4}) EXPECT_EQ(values[shown], "0 B");
    for (const size_t peak : {1, 3, 5}) EXPECT_NE(values[peak], "0 B");
    EXPECT_EQ(values[6], "0");

    // Deleting the file makes the second write visible, as the loop again expects it to appear at
    // one exact frame.
    Files::Delete(logFile());
    while (Time::frameCount() < 2 * kLogFrame) {
        Step();
        ASSERT_EQ(Files::Exists(logFile()), Time::frameCount() == 2 * kLogFrame) << Time::frameCount();
    }
    const std::string line = Files::ReadText(logFile());

    // The log file outlives the restart, and the new run shows its line above the memory figures.
    // The configuration has to be written and read again for this run.
    Restart();
    Configure(false);
    RunLua("Host.TemperatureManager.Instance.isShowTemperature = true");
    Step();
    EXPECT_THAT(Readout().text, StartsWith(std::string(kReadoutHead) + "last:-> " + line + "\nheap: "));
}

// The rate is the time scale over the scaled frame time: at half speed 0.5 / 0.01 = 50. During a
// pause that would be 0 / 0, so the last rate must be kept. Comparing fps with itself catches a
// NaN, the one value that is not equal to itself.
TEST_F(TemperatureReadout, KeepsItsFrameRateWhilePaused) {
    Configure(false);
    PlayLua(R"(
        local Engine = Host.Engine
        local readout = Host.TemperatureManager.Instance
        for _ = 1, 20 do coroutine.yield() end
        assert(math.abs(readout.fps - 50) < 0.01, readout.fps)
        Engine.Time.timeScale = 0
        for _ = 1, 20 do coroutine.yield() end
        assert(readout.fps == readout.fps and math.abs(readout.fps - 50) < 0.01, readout.fps)
        Engine.Time.timeScale = 0.5
        for _ = 1, 20 do coroutine.yield() end
        -- The time scale over the scaled frame time: the frames per second of the wall clock.
        assert(math.abs(readout.fps - 50) < 0.01, readout.fps)
    )");
}

} // namespace
