#include "engine/lua/binding/Interrupt.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

/// Enough for a script that was about to yield or return to do so, a fraction of a millisecond for one that does not.
constexpr int kInstructionsAfterInterrupt = 10000;

std::atomic<bool> s_IsInterrupted = false;

/// The coroutine library's own, which the noting versions go on to.
lua_CFunction s_LibraryResume = nullptr;
lua_CFunction s_LibraryResumeWrapped = nullptr;

void StopInterrupted(lua_State* lua, lua_Debug*);

void SetHook(lua_State* thread) {
    lua_sethook(thread, StopInterrupted, LUA_MASKCOUNT, kInstructionsAfterInterrupt);
}

/// Leaves a script's own hook.
void TakeHookOff(lua_State* thread) {
    if (lua_gethook(thread) == StopInterrupted) lua_sethook(thread, nullptr, 0, 0);
}

void TakeHooksOff() {
    for (const RunningThread* running = RunningThread::innermost(); running; running = running->outer())
        TakeHookOff(running->thread());
}

void StopInterrupted(lua_State* lua, lua_Debug*) {
    TakeHooksOff();
    // A coroutine made while an interrupt waited has its maker's hook, until its first turn after the interrupt.
    if (!s_IsInterrupted.exchange(false)) return;
    luaL_where(lua, 0);
    lua_pushliteral(lua, "the script was interrupted");
    lua_concat(lua, 2);
    lua_error(lua);
}

int Resume(lua_State* lua) {
    lua_State* const thread = lua_tothread(lua, 1);
    if (!thread) return s_LibraryResume(lua); // which names the mistake
    const RunningThread running(thread);
    return s_LibraryResume(lua);
}

int ResumeWrapped(lua_State* lua) {
    const RunningThread running(lua_tothread(lua, lua_upvalueindex(1)));
    return s_LibraryResumeWrapped(lua);
}

/// As the library's, whose function it goes on to: a closure over the new coroutine.
int Wrap(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    lua_State* const thread = lua_newthread(lua);
    lua_pushvalue(lua, 1);
    lua_xmove(lua, thread, 1);
    lua_pushcclosure(lua, ResumeWrapped, 1);
    return 1;
}

int DoNothing(lua_State*) {
    return 0;
}

} // namespace

RunningThread::RunningThread(lua_State* thread)
    : m_Thread(thread), m_Outer(s_Innermost.load(std::memory_order_relaxed)) {
    s_Innermost.store(this, std::memory_order_release);
    // An interrupt that comes before the store misses this thread, but its flag is read after it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (s_IsInterrupted.load(std::memory_order_relaxed)) SetHook(thread);
}

RunningThread::~RunningThread() {
    s_Innermost.store(m_Outer, std::memory_order_release);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (!s_IsInterrupted.load(std::memory_order_relaxed)) return;
    // Until it runs again the hook would only cost it time, unless the thread runs further out as well.
    for (const RunningThread* outer = m_Outer; outer; outer = outer->m_Outer) {
        if (outer->m_Thread == m_Thread) return;
    }
    TakeHookOff(m_Thread);
}

void Interrupt() {
    s_IsInterrupted.store(true, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (const RunningThread* running = RunningThread::innermost(); running; running = running->outer())
        SetHook(running->thread());
}

void ClearInterrupt() {
    s_IsInterrupted = false;
    TakeHooksOff();
}

void OpenInterruptibleCoroutines(lua_State* lua) {
    lua_getglobal(lua, "coroutine");
    lua_getfield(lua, -1, "resume");
    s_LibraryResume = lua_tocfunction(lua, -1);
    // A wrapped coroutine is a closure of one function over the coroutine; wrapping any function gives that function.
    lua_getfield(lua, -2, "wrap");
    lua_pushcfunction(lua, DoNothing);
    lua_call(lua, 1, 1);
    s_LibraryResumeWrapped = lua_tocfunction(lua, -1);
    lua_pop(lua, 2);
    lua_pushcfunction(lua, Resume);
    lua_setfield(lua, -2, "resume");
    lua_pushcfunction(lua, Wrap);
    lua_setfield(lua, -2, "wrap");
    lua_pop(lua, 1);
}

} // namespace Engine::Detail
