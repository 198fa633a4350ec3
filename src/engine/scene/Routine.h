#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Ref.h"
#include "engine/scene/Waits.h"

#include <coroutine>
#include <exception>
#include <type_traits>

namespace Engine {

class RoutineBody;
class RoutinePromise;
class RoutineRun;

/// Work that spans frames, written as a coroutine. Calling the function runs nothing: the routine begins when it is
/// given to Behaviour::StartRoutine or awaited by another, and can begin only once. Copies are the same routine.
///
/// It can `co_await` the waits of Waits.h; another Routine, which then runs as a part of it and whose failure it
/// receives as an exception; a RoutineHandle; and a Ref to anything with `isDone()` or `IsDone()`. What is already
/// done causes no wait. Arguments are taken by value, and a member routine keeps its object in memory until it ends.
class Routine {
public:
    using promise_type = RoutinePromise;

    /// The routine that does nothing.
    Routine() = default;

    /// True once it has returned, failed or been stopped.
    bool isDone() const;

private:
    friend class RoutinePromise;
    friend class RoutineRun;

    Ref<RoutineBody> m_Body;
};

/// A started routine, for stopping it or waiting for it. An empty handle is one that is not running.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    bool isDone() const { return !IsRunning(); }
    /// Harmless when the routine has ended.
    void Stop() const;

    bool operator==(const RoutineHandle& other) const { return m_Run == other.m_Run; }

private:
    friend class RoutinePromise;
    friend class Scheduler;

    Ref<RoutineRun> m_Run;
};

namespace Detail {
/// Not std::derived_from, which refuses the still incomplete class of a lambda that is a routine.
template <class T>
concept CountedSelf = std::is_convertible_v < std::remove_cvref_t<T>
*, Counted* > ;
} // namespace Detail

/// The compiler's side of a Routine.
class HOST_ONLY RoutinePromise {
public:
    /// Plain data only, which keeps it clear of GCC 12's faults with temporaries in `co_await`.
    struct Awaiter {
        RoutineRun* run;
        bool ready;

        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const;
    };

    RoutinePromise() = default;
    // GCC 12 silently skips this constructor unless it has exactly this form.
    template <Detail::CountedSelf T, class... Arguments>
    RoutinePromise(T& self, Arguments&...) : m_Self(const_cast<std::remove_cvref_t<T>*>(std::addressof(self))) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(Seconds wait);
    Awaiter await_transform(RealSeconds wait);
    Awaiter await_transform(const Until& wait);
    Awaiter await_transform(const Routine& routine);
    Awaiter await_transform(const RoutineHandle& handle);

    /// An empty reference waits for the next frame, and an operation that is destroyed counts as done.
    template <class T> Awaiter await_transform(const Ref<T>& operation) {
        return AwaitOperation(operation.counted(), [](Counted& subject) -> bool {
            if constexpr (requires(T & typed) { typed.isDone(); })
                return Detail::FromCounted<T>(&subject)->isDone();
            else
                return Detail::FromCounted<T>(&subject)->IsDone();
        });
    }

private:
    Awaiter AwaitOperation(Counted* operation, bool (*isDone)(Counted&));

    Ref<Counted> m_Self;
    RoutineBody* m_Body = nullptr;
};

} // namespace Engine

/// The first parameter is left alone because it is the object of a member routine.
template <class First, class... Rest> struct std::coroutine_traits<Engine::Routine, First, Rest...> {
    static_assert((!std::is_reference_v<Rest> && ...), "a routine outlives its call: take its arguments by value");
    using promise_type = Engine::RoutinePromise;
};
