/*
 * Executes a started routine as a stack of coroutine frames with the innermost last. ResumeIfDue
 * tests the current wait, and Resume then runs frames until one waits or none is left. Meanwhile
 * the Await overloads, called from inside the running coroutine, record the next wait or push an
 * inner routine. A failure passes through m_Failure to the next outer frame, or is reported by
 * FreeFrames when nobody receives it. A frame cannot be destroyed while it executes, so Stop then
 * only marks the run and Resume cleans up.
 */
#include "engine/scene/RoutineRun.h"

#include "engine/base/Error.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace Engine {

RoutineRun::RoutineRun(Behaviour& host, const Routine& routine, std::string name)
    : m_Host(&host), m_Name(std::move(name)) {
    // The body's run is never cleared, so this also refuses a routine that has already ended. An
    // empty Routine has no body and must not get here.
    if (routine.m_Body->run) Fail("a routine can be started only once");
    Push(routine);
}

void RoutineRun::Push(const Routine& routine) {
    routine.m_Body->run = this;
    m_Stack.push_back(routine.m_Body);
}

void RoutineRun::ResumeIfDue() {
    if (m_Ended || m_Executing) return;
    const Ref<RoutineRun> held = this;
    // Asking a condition can stop this routine.
    if (IsDue() && !m_Ended) Resume();
}

bool RoutineRun::IsDue() {
    const bool isLaterFrame = Time::frameCount() > m_Wait.since;
    switch (m_Wait.kind) {
    case Wait::Kind::NextFrame: return isLaterFrame;
    case Wait::Kind::GameTime: return isLaterFrame && HasCome(m_Wait.deadline, Time::preciseTime());
    case Wait::Kind::RealTime: return isLaterFrame && HasCome(m_Wait.deadline, Time::preciseRealtime());
    // Counts steps instead of frames: a wait begun at count 4 is due once step 5 begins, even in
    // the same frame, while one begun during step 5 waits for step 6.
    case Wait::Kind::EndOfFrame: return Scheduler::frameEnds() > m_Wait.since;
    case Wait::Kind::Condition: break;
    }
    try {
        // Held separately because the question may stop this run, which clears m_Wait.
        const Ref<Counted> subject = m_Wait.subject;
        return !subject || m_Wait.isDone(*subject);
    } catch (const std::exception&) {
        // Counting as due resumes the routine, whose await_resume then throws this at its
        // co_await.
        m_Failure = std::current_exception();
        return true;
    }
}

void RoutineRun::Resume() {
    const Ref<RoutineRun> held = this;
    m_Executing = true;
    // Cleared before the frames run, since they store their next wait here.
    m_Wait = {};
    RunFrames();
    m_Executing = false;

    if (m_Stack.empty())
        Finish();
    else if (m_Ended)
        FreeFrames();
}

/// A loop rather than calls from frame to frame, so that nesting costs no stack.
void RoutineRun::RunFrames() {
    while (!m_Ended && !m_Stack.empty()) {
        const Ref<RoutineBody> body = m_Stack.back();
        body->frame.resume();
        // With a stack of A and B, B's end hands its failure, or null, to m_Failure, and the loop
        // goes on with A. If the frame pushed an inner routine instead, the loop starts that at
        // once; if it is still the last, it waits.
        if (body->frame.done()) {
            m_Failure = std::exchange(body->failure, nullptr);
            m_Stack.pop_back();
            body->End();
        } else if (m_Stack.back() == body) {
            return;
        }
    }
}

void RoutineRun::Finish() {
    // Stop has to come before the waiters are asked, because their condition is that this run has
    // ended.
    const std::vector<WeakRef<RoutineRun>> waiters = std::move(m_Waiters);
    Stop();
    FreeFrames();
    // They go on in this frame, although their turn in it has usually passed.
    for (const WeakRef<RoutineRun>& waiter : waiters)
        if (waiter && waiter->m_Wait.subject == this) waiter->ResumeIfDue();
}

void RoutineRun::Stop() {
    if (std::exchange(m_Ended, true)) return;
    // The agenda may hold the last reference, and erasing it would destroy this run in the middle
    // of the call.
    const Ref<RoutineRun> held = this;
    std::erase(m_Host->m_Agenda->routines, held);
    if (!m_Executing) FreeFrames();
}

void RoutineRun::FreeFrames() {
    // Comes before the host is released, since the report names it.
    if (const std::exception_ptr failure = std::exchange(m_Failure, nullptr)) {
        const std::string what = m_Name.empty() ? "<routine>" : m_Name;
        Guarded(m_Host.get(), what, [&] { std::rethrow_exception(failure); });
    }
    while (!m_Stack.empty()) {
        const Ref<RoutineBody> body = std::move(m_Stack.back());
        m_Stack.pop_back();
        body->End();
    }
    m_Wait = {};
    // A handle may keep the run for long after its end; this stops it from keeping the behaviour
    // too.
    m_Host.Reset();
}

RoutinePromise::Awaiter RoutineRun::Proceed() {
    // A routine that was stopped while executing suspends even on something already done, so that
    // Resume can free its frames.
    return {this, !m_Ended};
}

RoutinePromise::Awaiter RoutineRun::Await(Wait wait) {
    if (wait.kind == Wait::Kind::Condition && (!wait.subject || wait.isDone(*wait.subject))) return Proceed();
    wait.since = wait.kind == Wait::Kind::EndOfFrame ? Scheduler::frameEnds() : Time::frameCount();
    m_Wait = std::move(wait);
    return {this, false};
}

RoutinePromise::Awaiter RoutineRun::Await(const Routine& inner) {
    if (inner.isDone()) return Proceed();
    // An inner routine that has begun elsewhere is only waited for; its failure stays with the run
    // that executes it.
    if (inner.m_Body->run) {
        const auto hasEnded = [](Counted& body) { return !static_cast<RoutineBody&>(body).frame; };
        return Await({.kind = Wait::Kind::Condition, .subject = inner.m_Body, .isDone = hasEnded});
    }
    Push(inner);
    return {this, false};
}

RoutinePromise::Awaiter RoutineRun::Await(RoutineRun& other) {
    if (other.m_Ended) return Proceed();
    // Finish wakes the waiter in the same frame. A run stopped from outside wakes nobody, so the
    // condition below covers that case at the waiter's next turn.
    other.m_Waiters.emplace_back(this);
    const auto hasEnded = [](Counted& run) { return static_cast<RoutineRun&>(run).m_Ended; };
    return Await({.kind = Wait::Kind::Condition, .subject = &other, .isDone = hasEnded});
}

} // namespace Engine
