#pragma once

#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace Engine {

class Behaviour;

/// The moment `delay` seconds after `now`; a negative delay or one that is no number counts as 0.
inline double Deadline(double now, float delay) {
    return delay > 0 ? now + delay : now;
}

/// Forgives the rounding of a float delay, so that 0.1 seconds are over after three steps of a thirtieth.
inline bool HasCome(double deadline, double now) {
    constexpr double kTolerance = 1e-5;
    return now + kTolerance >= deadline;
}

struct HOST_ONLY DelayedCall : Counted {
    Ref<Behaviour> host; ///< empty once the call is over or cancelled
    Callback<void()> call;
    double due = 0;
    float interval = 0;
    bool repeats = false;
};

/// What one component has running.
struct HOST_ONLY Agenda {
    std::vector<Ref<RoutineRun>> routines;
    std::vector<Ref<DelayedCall>> calls;
};

/// Resumes the routines and fires the delayed calls of all components.
class HOST_ONLY Scheduler {
public:
    static RoutineHandle Start(Behaviour& host, const Routine& routine, std::string name);
    static void Schedule(Behaviour& host, Callback<void()> call, float delay, float interval, bool repeats);
    static void Cancel(DelayedCall& call);

    /// In the order in which they fall due.
    static void FireDelayedCalls();
    static void ResumeRoutines();
    static void ResumeAtEndOfFrame();
    /// How many end-of-frame steps have begun.
    static int64_t frameEnds();

private:
    static Agenda& AgendaOf(Behaviour& host);
    static void Fire(DelayedCall& call);
};

} // namespace Engine
