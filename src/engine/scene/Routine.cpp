/*
 * Translates what a coroutine awaits into calls on the RoutineRun that executes it. Each co_await
 * reaches an await_transform overload, which builds a Wait or hands over another routine, and the
 * run answers whether the coroutine must suspend. The body's run pointer has to be set before the
 * coroutine first resumes, which RoutineRun::Push does.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/RoutineRun.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

using Wait = RoutineRun::Wait;

// Fits the isDone pointer of a Wait; the cast relies on the subject being the target of an Until
// condition.
bool AskCallable(Counted& callable) {
    bool holds = false;
    static_cast<Callable&>(callable).Invoke(nullptr, &holds);
    return holds;
}

} // namespace

bool Routine::isDone() const {
    return !m_Body || !m_Body->frame;
}

bool RoutineHandle::IsRunning() const {
    return m_Run && !m_Run->hasEnded();
}

void RoutineHandle::Stop() const {
    if (m_Run) m_Run->Stop();
}

void RoutinePromise::Awaiter::await_resume() const {
    // Taking the failure out makes it reach the coroutine once, and keeps FreeFrames from
    // reporting it again.
    if (run->m_Failure) std::rethrow_exception(std::exchange(run->m_Failure, nullptr));
}

Routine RoutinePromise::get_return_object() {
    Routine routine;
    routine.m_Body = New<RoutineBody>(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    // A plain pointer, because the body owns the frame that contains this promise: a counted one
    // would form a cycle that is never freed.
    m_Body = routine.m_Body.get();
    return routine;
}

void RoutinePromise::unhandled_exception() noexcept {
    m_Body->failure = std::current_exception();
}

RoutinePromise::Awaiter RoutinePromise::await_transform(NextFrame) {
    return m_Body->run->Await(Wait{.kind = Wait::Kind::NextFrame});
}

RoutinePromise::Awaiter RoutinePromise::await_transform(EndOfFrame) {
    return m_Body->run->Await(Wait{.kind = Wait::Kind::EndOfFrame});
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Seconds wait) {
    // The deadline is fixed when the wait begins. Even a wait of 0 seconds lasts until a later
    // frame, since IsDue asks for that too.
    const double deadline = Deadline(Time::preciseTime(), wait.seconds);
    return m_Body->run->Await(Wait{.kind = Wait::Kind::GameTime, .deadline = deadline});
}

RoutinePromise::Awaiter RoutinePromise::await_transform(RealSeconds wait) {
    const double deadline = Deadline(Time::preciseRealtime(), wait.seconds);
    return m_Body->run->Await(Wait{.kind = Wait::Kind::RealTime, .deadline = deadline});
}

RoutinePromise::Awaiter RoutinePromise::await_transform(const Until& wait) {
    return AwaitOperation(wait.condition.target().get(), AskCallable);
}

RoutinePromise::Awaiter RoutinePromise::await_transform(const Routine& routine) {
    return m_Body->run->Await(routine);
}

RoutinePromise::Awaiter RoutinePromise::await_transform(const RoutineHandle& handle) {
    return handle.m_Run ? m_Body->run->Await(*handle.m_Run) : m_Body->run->Proceed();
}

RoutinePromise::Awaiter RoutinePromise::AwaitOperation(Counted* operation, bool (*isDone)(Counted&)) {
    if (!operation) return await_transform(NextFrame());
    return m_Body->run->Await(Wait{.kind = Wait::Kind::Condition, .subject = operation, .isDone = isDone});
}

} // namespace Engine
