// The sample game, played by the real programs.

#include "tests/support/DevServer.h"
#include "tests/support/PackedSample.h"
#include "tests/support/Places.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <future>
#include <gmock/gmock.h>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Testing;
using testing::HasSubstr;
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kIsFastEnoughToDraw = false;
#else
constexpr bool kIsFastEnoughToDraw = true;
#endif

Process StartClient(const fs::path& data, const fs::path& storage, const std::string& script) {
    return Process("rudar", {"--data", data, "--storage", storage, "--headless", "--no-draw", "--fixed-step", "0.05",
                             "--speed", "2", "--drive", SourceFolder() / "tests/launcher/sample" / script,
                             SourceFolder() / "sample/driver.lua"});
}

// On a screen as wide for its height as a phone's, where a pinch zooms out the furthest.
TEST(Sample, TheTourPlaysTheWholeGame) {
    const TempFolder run;
    std::vector<std::string> command{"RUN_FOLDER=" + run.path(),
                                     SourceFolder() / "sample/run.sh",
                                     BinaryFolder().parent_path(),
                                     "--headless",
                                     "--size",
                                     "1200x540"};
    if (!kIsFastEnoughToDraw) command.push_back("--no-draw");
    Process tour("/usr/bin/env", command);
    ASSERT_EQ(tour.Wait(), 0) << tour.output();
    EXPECT_THAT(tour.output(), HasSubstr("The tour is over"));
    EXPECT_EQ(fs::exists(run / "screenshots/village.png"), kIsFastEnoughToDraw);
}

TEST(Sample, TheDriverWaitsInFramesOfGameTimeHoweverSlowlyTheyCome) {
    const TempFolder run;
    std::ofstream(run / "wait.lua") << R"(
        local driver = dofile(...)
        local first = Host.Engine.Time.frameCount
        local isDone, message = pcall(driver.waitFor, "nothing", function() return false end)
        assert(not isDone and message:match("gave up waiting for nothing after 6000 frames"), message)
        print("waited " .. Host.Engine.Time.frameCount - first .. " frames"))";
    // A second a frame makes the 6000 frames twenty times the five minutes of game time that they stand for at the
    // tour's step. A longer step would cost fifty fixed steps a second of it for nothing: at 100, 30 million of them
    // took the thread sanitizer's build most of the time-out.
    Process client("rudar", {"--no-draw", "--storage", run / "storage", "--fixed-step", "1", "--script",
                             run / "wait.lua", SourceFolder() / "sample/driver.lua"});
    EXPECT_EQ(client.Wait(), 0) << client.output();
    EXPECT_THAT(client.output(), HasSubstr("waited 6000 frames"));
}

TEST(Sample, ASecondClientSeesWhatTheFirstDoes) {
    const TempFolder run;
    const DevServer server({"--cdn", PackedSample() / "cdn", "--secrets", PackedSample() / "data/secrets.json"});
    const fs::path data = SampleDataFor(server, run / "data");

    Process performer = StartClient(data, run / "ada", "performer.lua");
    ASSERT_TRUE(performer.WaitForOutput("Ada is in the world")) << performer.output();
    // Both are read at once, since a client whose output is not read comes to a halt.
    std::future<int> performerEnd = std::async(std::launch::async, [&] { return performer.Wait(); });
    Process witness = StartClient(data, run / "bob", "witness.lua");
    EXPECT_EQ(witness.Wait(), 0) << witness.output();
    EXPECT_EQ(performerEnd.get(), 0) << performer.output();
}

} // namespace

#endif
