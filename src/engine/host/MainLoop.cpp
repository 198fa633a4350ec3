#include "engine/host/MainLoop.h"

#include "engine/host/Application.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Instant = std::chrono::time_point<Clock, Seconds>;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

std::atomic<bool> s_Signalled = false;
pthread_t s_MainThread;

void SetQuitHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

void OnQuitSignal(int signal) {
    const int error = errno;
    if (!pthread_equal(pthread_self(), s_MainThread)) {
        // Scripts run on the main thread, and only there may the handler look at which of them run.
        pthread_kill(s_MainThread, signal);
    } else if (!s_Signalled.exchange(true)) {
        // A script that never yields would keep the frame from ending, and so the loop from seeing the signal.
        LuaRuntime::Interrupt();
    } else {
        // The second ends the client at once, by the default action, which comes as the handler returns.
        SetQuitHandler(SIG_DFL);
        raise(signal);
    }
    errno = error;
}

/// Does nothing, so that a write to a pipe or socket whose reader has gone fails with EPIPE rather than ending the
/// client. Unlike an ignored signal, a handled one is back at its default in the programs that scripts start, whose
/// pipelines rely on it to end a writer with its reader.
void OnBrokenPipe(int) {}

void SleepUntil(Instant due) {
    // In slices, so that a slow pace does not keep a signal waiting.
    constexpr Seconds kSlice(0.05);
    for (Seconds left; !s_Signalled && (left = due - Clock::now()) > Seconds::zero();) {
        std::this_thread::sleep_for(std::min(left, kSlice));
    }
}

} // namespace

MainLoop::MainLoop(const LoopOptions& options) : m_Options(options) {
    if (options.fixedStep > 0) Time::set_steppedDelta(options.fixedStep);
    s_Signalled = false;
    s_MainThread = pthread_self();
    LuaRuntime::ClearInterrupt();
    SetQuitHandler(OnQuitSignal);
    struct sigaction brokenPipe {};
    brokenPipe.sa_handler = OnBrokenPipe;
    brokenPipe.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &brokenPipe, nullptr);
}

MainLoop::~MainLoop() {
    SetQuitHandler(SIG_DFL);
}

int MainLoop::Run() {
    Instant due = Clock::now();
    for (int64_t frame = 0; m_Options.frames <= 0 || frame < m_Options.frames; ++frame) {
        if (Application::isQuitting()) break;
        SleepUntil(due);
        if (s_Signalled) break;
        Frame::Step();
        // Counting from when this frame was due keeps the rate exact; a late frame is not made up for by a burst.
        due = std::max<Instant>(due + Seconds(SecondsPerFrame()), Clock::now());
    }
    // The quit hooks may run scripts of their own.
    LuaRuntime::ClearInterrupt();
    Application::NotifyQuit();
    return Application::exitCode();
}

double MainLoop::SecondsPerFrame() const {
    if (m_Options.fixedStep > 0) return m_Options.speed > 0 ? m_Options.fixedStep / m_Options.speed : 0;
    const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : m_Options.displayFrameRate;
    return rate > 0 ? 1.0 / rate : 0;
}

} // namespace Engine
