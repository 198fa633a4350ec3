/*
 * Runs each test against a freshly started engine and turns unclaimed errors into test failures.
 * Start points the engine at two folders below the scratch folder, fixes the clock's step and
 * hangs a listener on the log that appends to m_Log. The stepping methods drive frames on the
 * calling thread, while the log queries first deliver pending messages and then search m_Log. Stop
 * undoes Start, and the destructor inspects m_Log after it, so errors logged during shutdown count
 * as well.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/Folders.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;

constexpr int kFramesAtFullSpeed = 10;
constexpr std::chrono::milliseconds kPauseForPeers(1);

} // namespace

EngineFixture::EngineFixture() {
    std::filesystem::create_directory(dataFolder());
    std::filesystem::create_directory(storageFolder());
    Start();
}

EngineFixture::~EngineFixture() {
    Stop();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "An error was logged: " << error;
    if (HasFailure())
        for (const LogLine& line : m_Log) std::cout << "log: " << line.text << '\n';
}

void EngineFixture::Start() {
    Folders::SetRoots(dataFolder(), storageFolder());
    Time::set_steppedDelta(kFrameSeconds);
    Log::set_consoleEnabled(false);
    // The listener holds a bare pointer to m_Log, so Stop has to clear it before the fixture's
    // members are destroyed.
    Log::onMessage.Add(
        [lines = &m_Log](const std::string& text, LogLevel level, const std::string& trace, LogType type) {
            lines->push_back({level, type == LogType::Exception && !trace.empty() ? text + '\n' + trace : text});
        });
}

void EngineFixture::Stop() {
    Frame::Shutdown();
    // Delivery comes before Clear, or messages still pending from the shutdown would miss m_Log.
    Log::DeliverPending();
    Log::onMessage.Clear();
    Log::set_consoleEnabled(true);
}

void EngineFixture::Restart() {
    Stop();
    Start();
}

void EngineFixture::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) Frame::Step();
}

void EngineFixture::StepSeconds(double seconds) {
    constexpr double kRounding = 1e-6;
    // Summed steps can land just short of the target: for 0.1 s at 0.02 s a step, the fifth sum
    // may fall a hair below 0.1, and without the slack a sixth frame would run.
    const double end = Time::preciseRealtime() + seconds - kRounding;
    while (Time::preciseRealtime() < end) Step();
}

bool EngineFixture::StepUntil(const std::function<bool()>& condition, double wallSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is tested before the clock and before the first step, so one that already
    // holds costs no frame, and one met by the last step still counts after the time is up.
    for (int frame = 0; !condition(); ++frame) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (frame >= kFramesAtFullSpeed) std::this_thread::sleep_for(kPauseForPeers);
        Step();
    }
    return true;
}

const std::vector<EngineFixture::LogLine>& EngineFixture::log() {
    Log::DeliverPending();
    return m_Log;
}

bool EngineFixture::Logged(std::string_view part) {
    return std::ranges::any_of(log(), [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

int EngineFixture::CountLogged(std::string_view part) {
    return int(
        std::ranges::count_if(log(), [&](const LogLine& line) { return line.text.find(part) != std::string::npos; }));
}

bool EngineFixture::TakeError(std::string_view part) {
    Log::DeliverPending();
    const auto matches = [&](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.find(part) != std::string::npos;
    };
    return std::erase_if(m_Log, matches) > 0;
}

std::vector<std::string> EngineFixture::TakeErrors() {
    std::vector<std::string> errors;
    for (const LogLine& line : log())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    // The empty text is found in every line, so this removes the errors of any wording and leaves
    // the other levels.
    TakeError("");
    return errors;
}

} // namespace Testing
