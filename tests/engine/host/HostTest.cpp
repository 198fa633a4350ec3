/*
 * Each test drives services of the host, such as preferences, application events and the main
 * loop, and reads back stored files, captured log lines or exit codes. The fixture points the
 * folders at a temporary place and collects log messages, and Frame::Shutdown separates one run
 * from the next within a test. The folder roots, the log hook and the services are global state,
 * so the destructor ends the run and then takes the hook away.
 */
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "engine/host/MainLoop.h"
#include "engine/host/Preferences.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <csignal>

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Shutting down within a test stands for the end of one run and the start of the next.
class HostRun : public testing::Test {
protected:
    HostRun() {
        Folders::SetRoots(folder / "data", folder / "storage");
        // The hook refers to the logged member, so it has to be cleared before that member is
        // destroyed.
        Log::onMessage = [&logged = logged](const std::string& text, LogLevel, const std::string&, LogType) {
            logged.push_back(text);
        };
    }
    ~HostRun() override {
        Frame::Shutdown();
        Log::onMessage = nullptr;
    }

    Testing::TempFolder folder;
    std::string file = folder / "storage/preferences.json";
    std::vector<std::string> logged;
};

TEST_F(HostRun, PreferencesKeepTheirKindAndValueFromRunToRun) {
    Preferences::SetInt("level", INT_MIN);
    Preferences::SetFloat("whole", 1);
    Preferences::SetFloat("音量 100%", 0.1f);
    // JSON has no infinity and its strings are Unicode, so this value and the raw bytes below test
    // what the file cannot hold as it is.
    Preferences::SetFloat("endless", -INFINITY);
    Preferences::SetString("\xFF", "\xFE raw");
    Preferences::SetString("mark", "");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Frame::Shutdown();

    EXPECT_EQ(Preferences::GetInt("level"), INT_MIN);
    EXPECT_EQ(Preferences::GetFloat("whole"), 1);
    // The value was stored as a float, so an int read takes its default 7 although 1 is whole.
    EXPECT_EQ(Preferences::GetInt("whole", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("音量 100%"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("endless"), -INFINITY);
    EXPECT_EQ(Preferences::GetString("\xFF"), "\xFE raw");
    EXPECT_TRUE(Preferences::HasKey("mark"));
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(HostRun, DamagedPreferencesAreReportedAndKept) {
    Files::WriteText(file, "{\"level\": 3,");
    Preferences::SetInt("other", 1);
    Preferences::Save();
    EXPECT_THAT(logged, ElementsAre(HasSubstr(file)));
    EXPECT_EQ(Files::ReadText(file + ".damaged"), "{\"level\": 3,");
}

TEST_F(HostRun, AFailedSaveIsRepeatedAtTheNextPause) {
    Preferences::SetInt("level", 3);
    // A file where the storage folder belongs makes the save fail; once it is gone, the pause
    // alone must write the unsaved value.
    Files::WriteText(folder / "storage", "a file in the folder's place");
    EXPECT_THROW(Preferences::Save(), Error);
    Files::Delete(folder / "storage");
    Application::NotifyPause(true);
    EXPECT_THAT(Files::ReadText(file), HasSubstr("\"level\": 3"));
}

TEST_F(HostRun, ApplicationEventsFireOnChangesAndSurviveFailingListeners) {
    Application::onPause() = [](bool paused) { Log::Info("pause {0}", paused); };
    Application::onFocus() = [](bool focused) { Log::Info("focus {0}", focused); };
    Application::onLowMemory() = [] { Fail("broken"); };
    // Focus starts as true, so the two true states raise nothing there, while pause starts as
    // false and reports the first.
    for (const bool state : {true, true, false}) {
        Application::NotifyPause(state);
        Application::NotifyFocus(state);
    }
    Application::NotifyLowMemory();
    EXPECT_THAT(logged, ElementsAre("pause True", "pause False", "focus False", HasSubstr("broken")));
}

TEST_F(HostRun, ADeviceStandInLastsUntilShutDown) {
    EXPECT_GT(Device::systemMemorySize(), 0);
    Device::set_reachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::reachability(), NetworkReachability::NotReachable);
    Frame::Shutdown();
    EXPECT_EQ(Device::reachability(), NetworkReachability::LocalNetwork);
}

TEST_F(HostRun, TheLoopStepsTheClocksAndRaisesQuitAfterTheLastFrame) {
    Application::onQuit() = [] { Log::Info("quit at {0}, {1}", Time::frameCount(), Time::realtimeSinceStartup()); };
    // 36 frames of 100 seconds each make 3600 seconds, all of them counted before quit is raised.
    EXPECT_EQ(MainLoop({.fixedStep = 100, .frames = 36}).Run(), 0);
    EXPECT_THAT(logged, ElementsAre("quit at 36, 3600"));
}

TEST_F(HostRun, TheLoopEndsWithTheFirstFailureCode) {
    // Zeros are passed over and 4 comes after a failure, so 3 stays; the frame in progress is
    // finished and counted.
    Frame::Post([] {
        for (const int code : {0, 3, 0, 4}) Application::Quit(code);
    });
    EXPECT_EQ(MainLoop({.fixedStep = 1}).Run(), 3);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(HostRun, ASignalEndsTheLoopWithoutWaitingForTheNextFrame) {
    Frame::Post([] { std::raise(SIGTERM); });
    // At this speed one step of 1 second would take a billion real seconds, so the test ends only
    // if the signal breaks the wait.
    EXPECT_EQ(MainLoop({.fixedStep = 1, .speed = 1e-9}).Run(), 0);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(HostRun, TheLoopIsNeverFasterThanItsPace) {
    const auto secondsFor = [](const LoopOptions& options) {
        Frame::Shutdown();
        Time::set_targetFrameRate(50);
        const auto start = std::chrono::steady_clock::now();
        MainLoop(options).Run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Four frames have three gaps of 1/50 second, 0.06 in all; a speed of 50 with steps of 1 gives
    // the same gap. Only a lower bound is checked, since a busy machine may be slower.
    EXPECT_GE(secondsFor({.frames = 4}), 0.059);
    EXPECT_GE(secondsFor({.fixedStep = 1, .speed = 50, .frames = 4}), 0.059);
}

} // namespace
} // namespace Engine
