#pragma once

#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// A new engine for each test: stepped clocks, empty data and storage folders, and a captured log. An error that is
/// logged and not claimed with TakeError fails the test.
///
/// The engine is ready when a subclass's constructor runs, and is shut down after the subclass's members are gone.
class EngineFixture : public ::testing::Test {
public:
    /// The clocks' step; Time::set_steppedDelta changes it.
    static constexpr double kFrameSeconds = 1.0 / 50;

    struct LogLine {
        Engine::LogLevel level;
        std::string text;
    };

    EngineFixture();
    ~EngineFixture() override;

    void Step(int frames = 1);
    /// Steps until that much unscaled time has passed.
    void StepSeconds(double seconds);
    /// Steps until the condition holds, and says whether it did within that time by the wall clock. The first frames
    /// run at full speed; the later ones leave time to threads and peers, at about twenty times the real speed.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 20);

    /// Shuts the engine down and readies it again, over the same folders: the next start of the application.
    void Restart();

    /// Everything is below this folder, which is removed after the test.
    std::filesystem::path scratchFolder() const { return m_Scratch.path(); }
    std::string dataFolder() const { return m_Scratch / "data"; }
    std::string storageFolder() const { return m_Scratch / "storage"; }

    /// In order, without the errors that were taken.
    const std::vector<LogLine>& log();
    /// Whether a line of any level contains the text.
    bool Logged(std::string_view part);
    /// How many lines of any level contain the text, so that a test can tell "once" from "every frame".
    int CountLogged(std::string_view part);
    /// Claims the errors that contain the text, and says whether there were any: `EXPECT_TRUE(TakeError("NaN"))`.
    bool TakeError(std::string_view part);
    /// Claims all errors and gives their texts.
    std::vector<std::string> TakeErrors();

private:
    void Start();
    void Stop();

    TempFolder m_Scratch;
    std::vector<LogLine> m_Log;
};

} // namespace Testing
