/*
 * Runs the routines and delayed calls of behaviours. Each is listed twice: in its host's agenda
 * and in the shared timetable, which the passes go through. Running one can start or cancel
 * others, so passes work on a fixed count or a copy, and what has ended is swept out of the
 * timetable separately.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/RoutineRun.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {
namespace {

/// Both lists are in start order, and keep what has ended until their next pass.
struct Timetable {
    std::vector<Ref<RoutineRun>> routines;
    std::vector<Ref<DelayedCall>> calls;
    int64_t frameEnds = 0;
};

EngineStatic<Timetable, ShutdownStage::Host> s_Timetable;

void ResumeEach(bool atEndOfFrame) {
    std::vector<Ref<RoutineRun>>& routines = s_Timetable->routines;
    // With the count fixed up front, routines started during the pass wait for the next one.
    // Indexes stay good when Start makes the vector grow, where iterators would not.
    for (size_t index = 0, count = routines.size(); index < count; ++index)
        if (routines[index]->waitsForEndOfFrame() == atEndOfFrame) routines[index]->ResumeIfDue();
    std::erase_if(routines, [](const Ref<RoutineRun>& run) { return run->hasEnded(); });
}

} // namespace

Agenda& Scheduler::AgendaOf(Behaviour& host) {
    if (!host.m_Agenda) host.m_Agenda = std::make_unique<Agenda>();
    return *host.m_Agenda;
}

RoutineHandle Scheduler::Start(Behaviour& host, const Routine& routine, std::string name) {
    // owner() throws if the host is destroyed; an inactive host only earns a warning and an empty
    // handle.
    if (!host.owner().m_ActiveInHierarchy || host.m_TearingDown) {
        Log::Warning("A routine was not started, because {0} is inactive", host.ToString());
        return {};
    }
    if (routine.isDone()) return {};

    RoutineHandle handle;
    handle.m_Run = New<RoutineRun>(host, routine, std::move(name));
    AgendaOf(host).routines.push_back(handle.m_Run);
    s_Timetable->routines.push_back(handle.m_Run);
    // Listed in both places before it first runs, since the routine's opening stretch runs inside
    // this call and may itself reach the scheduler.
    handle.m_Run->Resume();
    return handle;
}

void Scheduler::ResumeRoutines() {
    ResumeEach(false);
}

void Scheduler::ResumeAtEndOfFrame() {
    // Counted before resuming, so routines woken by this pass already read the new number.
    ++s_Timetable->frameEnds;
    ResumeEach(true);
}

int64_t Scheduler::frameEnds() {
    return s_Timetable->frameEnds;
}

void Scheduler::Schedule(Behaviour& host, Callback<void()> call, float delay, float interval, bool repeats) {
    // Unlike Start, this accepts an inactive host.
    if (!host.m_Owner) host.ThrowUnowned();
    const Ref<DelayedCall> delayed = New<DelayedCall>();
    delayed->host = &host;
    delayed->call = std::move(call);
    delayed->due = Deadline(Time::preciseTime(), delay);
    delayed->interval = interval;
    delayed->repeats = repeats;
    AgendaOf(host).calls.push_back(delayed);
    s_Timetable->calls.push_back(delayed);
}

void Scheduler::Cancel(DelayedCall& call) {
    // An empty host marks the call as cancelled: a second Cancel returns below, and
    // FireDelayedCalls skips it and later sweeps it out.
    const Ref<Behaviour> host = std::move(call.host);
    if (host.IsEmpty()) return;
    // Held until the function ends, so that whatever the callback captured is released after the
    // agenda is in order.
    const Callback<void()> released = std::move(call.call);
    std::erase(host->m_Agenda->calls, &call);
}

void Scheduler::FireDelayedCalls() {
    std::vector<Ref<DelayedCall>>& calls = s_Timetable->calls;
    std::erase_if(calls, [](const Ref<DelayedCall>& call) { return call->host.IsEmpty(); });

    const double now = Time::preciseTime();
    // Calls scheduled while firing go into the timetable, not into this list, and so wait for the
    // next pass.
    std::vector<Ref<DelayedCall>> due;
    for (const Ref<DelayedCall>& call : calls)
        if (HasCome(call->due, now)) due.push_back(call);
    // Calls due at 3.0, 1.0 and 3.0 fire as second, first, third: equal times keep the order of
    // scheduling.
    std::ranges::stable_sort(due, {}, [](const Ref<DelayedCall>& call) { return call->due; });
    // The host is tested again because an earlier call may have cancelled this one.
    for (const Ref<DelayedCall>& call : due)
        if (call->host) Fire(*call);
}

// With an interval of 0.5, a repeating call due at 10.0 and fired at 10.2 is next due at about
// 10.5. Fired only at 12.3, it is next due at 12.3, so the missed beats are dropped.
void Scheduler::Fire(DelayedCall& delayed) {
    // Both are copied because Cancel empties the originals, here or from within the call itself.
    const Ref<Behaviour> host = delayed.host;
    const Callback<void()> call = delayed.call;
    // A repeating call keeps its beat, but does not make up for beats that a long frame has swallowed.
    if (delayed.repeats)
        delayed.due = std::max(Deadline(delayed.due, delayed.interval), Time::preciseTime());
    else
        Cancel(delayed);
    // Runs last, so a repeating call that cancels itself is not scheduled again afterwards.
    Guarded(host.get(), "<delayed call>", call);
}

} // namespace Engine
