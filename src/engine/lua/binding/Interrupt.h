#pragma once

// Stopping a script that never yields. Lua asks after a hook at every instruction once one is set, so none is set until
// an interrupt comes; it then goes on each thread that runs Lua at that moment, since a hook set on one thread does not
// reach another that already exists.

#include <atomic>

struct lua_State;

namespace Engine::Detail {

/// Notes a thread that runs Lua, entered from the host or resumed, for as long as it runs or waits on a coroutine that
/// it resumed: together they are the threads that an interrupt must reach. Made on the main thread only; a signal
/// handler that runs there may walk them at any moment.
class RunningThread {
public:
    explicit RunningThread(lua_State* thread);
    ~RunningThread();
    RunningThread(const RunningThread&) = delete;
    RunningThread& operator=(const RunningThread&) = delete;

    /// The one that runs; null while no Lua runs.
    static const RunningThread* innermost() { return s_Innermost.load(std::memory_order_relaxed); }
    lua_State* thread() const { return m_Thread; }
    /// The one that entered or resumed this; null for the outermost.
    const RunningThread* outer() const { return m_Outer; }

private:
    static inline std::atomic<const RunningThread*> s_Innermost = nullptr;

    lua_State* const m_Thread;
    const RunningThread* const m_Outer;
};

/// Has each thread that runs Lua now, and each that the host or a script enters until then, raise an error at its file
/// and line once it has run some thousands of instructions more, so that a script which returns soon is left alone.
/// The first such error ends the interrupt and takes the hook off every thread that runs. Safe in a signal handler that
/// runs on the main thread.
void Interrupt();
/// Ends an interrupt that has raised no error yet.
void ClearInterrupt();

/// Has `coroutine.resume` and `coroutine.wrap` note the thread that they resume. Call it after opening the libraries.
void OpenInterruptibleCoroutines(lua_State* lua);

} // namespace Engine::Detail
