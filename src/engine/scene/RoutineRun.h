#pragma once

#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace Engine {

class Behaviour;

/// The coroutine frame behind a Routine.
class HOST_ONLY RoutineBody : public Counted {
public:
    explicit RoutineBody(std::coroutine_handle<> frame) : frame(frame) {}
    ~RoutineBody() override { End(); }

    /// Frees the frame, which must not be executing.
    void End() {
        if (frame) std::exchange(frame, nullptr).destroy();
    }

    std::coroutine_handle<> frame; ///< null once the routine has ended
    RoutineRun* run = nullptr;     ///< set when it begins
    std::exception_ptr failure;
};

/// A started routine with the routines that it is in the middle of, and what the innermost of them waits for.
class HOST_ONLY RoutineRun : public Counted {
public:
    struct Wait {
        enum class Kind { NextFrame, GameTime, RealTime, EndOfFrame, Condition };

        Kind kind = Kind::NextFrame;
        /// The frame in which the wait began; for EndOfFrame, the number of such steps begun by then.
        int64_t since = 0;
        double deadline = 0;
        Ref<Counted> subject;
        bool (*isDone)(Counted& subject) = nullptr;
    };

    /// Throws if the routine has begun before.
    RoutineRun(Behaviour& host, const Routine& routine, std::string name);

    const std::string& name() const { return m_Name; }
    bool hasEnded() const { return m_Ended; }
    bool waitsForEndOfFrame() const { return m_Wait.kind == Wait::Kind::EndOfFrame; }

    /// Runs up to the next wait.
    void Resume();
    void ResumeIfDue();
    /// The frames are freed at once, or, if one is executing, when that reaches its next wait.
    void Stop();

private:
    friend class RoutinePromise;

    RoutinePromise::Awaiter Await(Wait wait);
    RoutinePromise::Awaiter Await(const Routine& inner);
    RoutinePromise::Awaiter Await(RoutineRun& other);
    RoutinePromise::Awaiter Proceed();
    void Push(const Routine& routine);
    bool IsDue();
    void RunFrames();
    void Finish();
    void FreeFrames();

    Ref<Behaviour> m_Host;
    std::string m_Name;
    std::vector<Ref<RoutineBody>> m_Stack;
    Wait m_Wait;
    /// Thrown into the innermost routine when it resumes.
    std::exception_ptr m_Failure;
    std::vector<WeakRef<RoutineRun>> m_Waiters;
    bool m_Executing = false;
    bool m_Ended = false;
};

} // namespace Engine
