/*
 * Gives components their enabled switch, routines and delayed calls. Starting and scheduling go to
 * Scheduler, while the stop, cancel and query methods work on the lists in m_Agenda, where a null
 * agenda means that there is nothing to do.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineRun.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace Engine {

Behaviour::Behaviour() {
    m_IsBehaviour = true;
}

// Defined here because the header only declares Agenda, and deleting it needs the full type.
Behaviour::~Behaviour() = default;

void Behaviour::set_enabled(bool enabled) {
    RequireAlive();
    m_Enabled = enabled;
    Lifecycle::Reconcile(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return Scheduler::Start(*this, routine, std::move(name));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Behaviour::StopRoutine(const std::string& name) {
    // Routines have an empty name by default, so an empty name must not match, or it would stop
    // all the unnamed ones.
    if (!m_Agenda || name.empty()) return;
    // Loops over a copy, so that the list may change while runs are stopped.
    for (const Ref<RoutineRun>& run : std::vector(m_Agenda->routines))
        if (run->name() == name) run->Stop();
}

void Behaviour::StopAllRoutines() {
    if (!m_Agenda) return;
    // The list is emptied before the loop, so a routine added to it meanwhile is not stopped.
    for (const Ref<RoutineRun>& run : std::exchange(m_Agenda->routines, {})) run->Stop();
}

void Behaviour::CallAfter(float delay, Callback<void()> call) {
    Scheduler::Schedule(*this, std::move(call), delay, 0, false);
}

void Behaviour::CallRepeating(float delay, float interval, Callback<void()> call) {
    Scheduler::Schedule(*this, std::move(call), delay, interval, true);
}

void Behaviour::CancelCall(const Callback<void()>& call) {
    if (!m_Agenda) return;
    for (const Ref<DelayedCall>& delayed : std::vector(m_Agenda->calls))
        if (delayed->call == call) Scheduler::Cancel(*delayed);
}

void Behaviour::CancelAllCalls() {
    if (!m_Agenda) return;
    for (const Ref<DelayedCall>& delayed : std::exchange(m_Agenda->calls, {})) Scheduler::Cancel(*delayed);
}

bool Behaviour::IsCallPending(const Callback<void()>& call) const {
    return m_Agenda &&
           std::ranges::any_of(m_Agenda->calls, [&](const Ref<DelayedCall>& delayed) { return delayed->call == call; });
}

bool Behaviour::hasPendingCalls() const {
    return m_Agenda && !m_Agenda->calls.empty();
}

} // namespace Engine
