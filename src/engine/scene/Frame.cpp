/*
 * Drives the main loop: each frame runs lists of tasks phase by phase, and a shut-down runs
 * clean-ups stage by stage. Both kinds of list live in one Tasks object, which other code fills
 * through FrameTask, ShutdownTask and AtNextShutdown. Step runs the input phases once, the fixed
 * phases as often as Time asks, and the rest once. Work posted through Post waits under a lock
 * until the Messages phase. Two flags keep frames and shut-downs from starting inside each other.
 */
#include "engine/scene/Frame.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Profiler.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace Engine {
namespace {

// Destruction and Host must stay the last of their enums, or the arrays sized by these counts
// become too short.
constexpr size_t kPhaseCount = static_cast<size_t>(Phase::Destruction) + 1;
constexpr size_t kStageCount = static_cast<size_t>(ShutdownStage::Host) + 1;
/// Clean-ups that keep making each other anew are given up after this many.
constexpr int kMostCleanUps = 100'000;

using Work = std::function<void()>;

struct Task {
    void (*run)();
    int order;
};

void RunPostedWork();

struct Tasks {
    Tasks() {
        Add(Phase::Messages, Log::DeliverPending);
        Add(Phase::Messages, RunPostedWork);
        Add(Phase::FixedUpdate, Lifecycle::RunFixedHooks);
        Add(Phase::Start, Lifecycle::RunStartHooks);
        Add(Phase::Update, Lifecycle::RunUpdateHooks);
        Add(Phase::Routines, Scheduler::FireDelayedCalls);
        Add(Phase::Routines, Scheduler::ResumeRoutines);
        // Otherwise what an update hook makes would be drawn once before its start hook has set it up.
        Add(Phase::Routines, Lifecycle::RunStartHooks);
        Add(Phase::LateUpdate, Lifecycle::RunLateHooks);
        Add(Phase::EndOfFrame, Scheduler::ResumeAtEndOfFrame);
        Add(Phase::Destruction, Lifecycle::DestroyWhatIsDue);
        atEveryShutdown[static_cast<size_t>(ShutdownStage::Host)].push_back(Memory::ForgetOverrides);
    }

    // Keeps the list sorted by order, with equal orders in the sequence they were added. The
    // engine's own tasks are added first with order 0, so another 0 runs after them and a negative
    // order before them.
    void Add(Phase phase, void (*run)(), int order = 0) {
        std::vector<Task>& list = byPhase[static_cast<size_t>(phase)];
        list.insert(std::ranges::upper_bound(list, order, {}, &Task::order), {run, order});
    }

    std::array<std::vector<Task>, kPhaseCount> byPhase;
    std::array<std::vector<void (*)()>, kStageCount> atEveryShutdown;
    std::array<std::vector<Work>, kStageCount> atNextShutdown;

    // Guards `posted` alone; the task and clean-up lists have no lock.
    std::mutex postLock;
    std::vector<Work> posted;
};

/// Made on first use, as other statics register here; never destroyed, as other threads may post until the very end.
Tasks& TheTasks() {
    static Tasks& tasks = *new Tasks;
    return tasks;
}

bool s_InFrame = false;
bool s_ShuttingDown = false;

/// Sets a flag for the length of a scope.
class Raised {
public:
    // The assignment yields the flag itself, so this both sets it and binds the reference. The
    // destructor clears it even when an exception leaves the scope.
    explicit Raised(bool& flag) : m_Flag(flag = true) {}
    ~Raised() { m_Flag = false; }

private:
    bool& m_Flag;
};

// Takes the whole list so that the work runs without the lock. Work that posts more would
// otherwise deadlock; what it posts waits for the next frame.
std::vector<Work> TakePostedWork() {
    const std::lock_guard lock(TheTasks().postLock);
    return std::exchange(TheTasks().posted, {});
}

void RunPostedWork() {
    for (const Work& work : TakePostedWork()) Guarded(nullptr, "Work posted to the main thread", work);
}

void RunPhases(Phase first, Phase last) {
    for (size_t phase = static_cast<size_t>(first); phase <= static_cast<size_t>(last); ++phase) {
        // Asked once per phase, so that a task that switches recording on cannot cause a time to
        // be measured from an empty start.
        const bool isTimed = Profiler::isRecording();
        const auto start = isTimed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
        for (const Task& task : TheTasks().byPhase[phase]) Guarded(nullptr, "A step of the frame", task.run);
        if (isTimed) Profiler::AddPhaseTime(int(phase), std::chrono::steady_clock::now() - start);
    }
}

/// A clean-up can make anew what an earlier stage has released; that is then released again before going on.
void RunCleanUpsUpTo(size_t stage) {
    const auto stages = std::span(TheTasks().atNextShutdown).first(stage + 1);
    for (int count = 0; count < kMostCleanUps; ++count) {
        // Each round searches again from the earliest stage. If a clean-up of stage 2 registers
        // one for stage 0, that one runs next. Within a stage the latest registered goes first.
        const auto pending = std::ranges::find_if(stages, [](const auto& list) { return !list.empty(); });
        if (pending == stages.end()) return;
        // Taken off the list before it runs, since it may add to the same list.
        const Work cleanUp = std::move(pending->back());
        pending->pop_back();
        Guarded(nullptr, "Shutting down", cleanUp);
    }
    Log::Error("Shutting down: objects keep being made while others are destroyed");
}

void RequireBetweenFrames(const char* what) {
    if (s_InFrame || s_ShuttingDown) Fail("cannot {} during a frame or a shut-down", what);
}

} // namespace

// Relies on the order of the Phase enum. With three fixed steps due, FixedUpdate to Triggers run
// three times; with none due, they are skipped.
void Frame::Step() {
    RequireBetweenFrames("begin a frame");
    const Raised inFrame(s_InFrame);
    Time::BeginFrame();
    RunPhases(Phase::Input, Phase::Messages);
    while (Time::TakeFixedStep()) RunPhases(Phase::FixedUpdate, Phase::Triggers);
    RunPhases(Phase::Start, Phase::Destruction);
    Profiler::FinishFrame();
}

void Frame::Post(std::function<void()> work) {
    const std::lock_guard lock(TheTasks().postLock);
    TheTasks().posted.push_back(std::move(work));
}

void Frame::NotifyPause(bool paused) {
    Lifecycle::RunPauseHooks(paused);
}

void Frame::NotifyFocus(bool focused) {
    Lifecycle::RunFocusHooks(focused);
}

void Frame::NotifyQuit() {
    Lifecycle::RunQuitHooks();
}

// Tasks in atEveryShutdown stay registered, while those in atNextShutdown are used up. Resetting
// the time comes last, after the clean-ups have run.
void Frame::Shutdown() {
    RequireBetweenFrames("shut down");
    const Raised shuttingDown(s_ShuttingDown);
    for (size_t stage = 0; stage < kStageCount; ++stage) {
        for (const auto run : TheTasks().atEveryShutdown[stage]) Guarded(nullptr, "Shutting down", run);
        RunCleanUpsUpTo(stage);
        // After every stage: posted work may hold what a later one releases, and workers stop only in their own.
        TakePostedWork();
    }
    Time::Reset();
}

bool Frame::isShuttingDown() {
    return s_ShuttingDown;
}

// A clean-up may call this during a shut-down, even for a stage already passed: RunCleanUpsUpTo
// still finds it.
void Frame::AtNextShutdown(ShutdownStage stage, std::function<void()> cleanUp) {
    TheTasks().atNextShutdown[static_cast<size_t>(stage)].push_back(std::move(cleanUp));
}

FrameTask::FrameTask(Phase phase, void (*run)(), int order) {
    TheTasks().Add(phase, run, order);
}

ShutdownTask::ShutdownTask(ShutdownStage stage, void (*run)()) {
    TheTasks().atEveryShutdown[static_cast<size_t>(stage)].push_back(run);
}

} // namespace Engine
