/*
 * Owns a Lua state and runs host work in it in protected mode. Enter wraps the work in a Job,
 * calls it through RunJob under lua_pcall, restores the stack and the depth count, and then
 * rethrows on the host side whatever failed. Close during an Enter just marks the state, and the
 * Enter that brings the depth back to zero closes it. Values that the host holds sit in the Lua
 * registry, where Anchor stores them, Push fetches them and Release frees their slot.
 */
#include "engine/lua/binding/LuaState.h"

#include "engine/lua/binding/Interrupt.h"

#include <lua.hpp>

#include <algorithm>

namespace Engine::Detail {
namespace {

constexpr std::string_view kTracebackHead = "stack traceback:";
/// Of the usual 8 MB. The rest is room for as many nested calls as Lua allows before the next entry.
constexpr uintptr_t kMostStackBytes = 3 << 20;

struct Job {
    void (*work)(lua_State*, const void*);
    const void* context;
    std::exception_ptr failure;
};

// A host exception is kept in the job, so that Enter can rethrow it with its type intact.
// lua_pcall reports success in that case, which is why Enter looks at the failure apart from the
// result code.
int RunJob(lua_State* lua) {
    Job& job = *static_cast<Job*>(lua_touserdata(lua, 1));
    // Work starts on an empty stack, so the first value it pushes has index 1. NewTable relies on
    // that.
    lua_pop(lua, 1);
    try {
        job.work(lua, job.context);
    } catch (const std::exception&) {
        job.failure = std::current_exception();
    }
    return 0;
}

/// Lua limits nested calls, but an entry on its main thread forgets those of the coroutine that called the host.
bool HasStackLeft() {
    // The highest frame address seen on this thread. The stack grows downwards, so the distance to
    // the current frame is what has been used since.
    thread_local uintptr_t outermost = 0;
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    outermost = std::max(outermost, here);
    return outermost - here < kMostStackBytes;
}

int AddTraceback(lua_State* lua) {
    // Level 0 is this handler itself, so the traceback starts at level 1.
    const std::string text = DescribeError(lua, lua, 1);
    lua_pushlstring(lua, text.data(), text.size());
    return 1;
}

/// The job and its argument, with the thread noted as running while it does, so that an interrupt reaches it.
int CallNoted(lua_State* lua, int handler) {
    const RunningThread running(lua);
    return lua_pcall(lua, 1, 0, handler);
}

} // namespace

LuaState::LuaState() : m_Lua(luaL_newstate()) {
    if (!m_Lua) Engine::Fail("there is no memory for a Lua runtime");
    *static_cast<LuaState**>(lua_getextraspace(m_Lua)) = this;
}

LuaState::~LuaState() {
    Close();
}

// Lua copies the extra space of the main thread into each new coroutine, so this works for those
// too.
LuaState& LuaState::Of(lua_State* thread) {
    return **static_cast<LuaState**>(lua_getextraspace(thread));
}

void LuaState::Enter(void (*work)(lua_State*, const void*), const void* context) {
    if (!isOpen()) Engine::Fail("the Lua runtime has been disposed");
    if (!HasStackLeft()) Engine::Fail("calls between scripts and the host are nested too deeply");
    if (!lua_checkstack(m_Lua, 3)) Engine::Fail("the Lua stack is full");

    // The work may drop the last handle on this state, and the members are still needed after it.
    const Ref<LuaState> held = this;
    const int top = lua_gettop(m_Lua);
    Job job{work, context, nullptr};
    lua_pushcfunction(m_Lua, AddTraceback);
    lua_pushcfunction(m_Lua, RunJob);
    lua_pushlightuserdata(m_Lua, &job);
    ++m_Depth;
    if (CallNoted(m_Lua, top + 1) != LUA_OK) {
        const bool hasText = lua_type(m_Lua, -1) == LUA_TSTRING;
        job.failure = std::make_exception_ptr(ScriptError(hasText ? lua_tostring(m_Lua, -1) : "unknown error in Lua"));
    }
    --m_Depth;
    lua_settop(m_Lua, top);

    // Closing comes before the rethrow, so that a failed job does not skip it.
    if (m_Closing) Close();
    if (job.failure) std::rethrow_exception(job.failure);
}

std::pair<int, const void*> LuaState::Anchor(lua_State* lua, int index) {
    // Two handles on one table get different slots, but the same identity pointer.
    const void* identity = lua_topointer(lua, index);
    lua_pushvalue(lua, index);
    return {luaL_ref(lua, LUA_REGISTRYINDEX), identity};
}

void LuaState::Push(lua_State* lua, const LuaValue& value) const {
    if (value.m_State.get() != this) Engine::Fail("this value belongs to another Lua runtime");
    lua_rawgeti(lua, LUA_REGISTRYINDEX, value.m_Slot);
}

void LuaState::Release(int slot) {
    if (isOpen() && lua_checkstack(m_Lua, 2)) luaL_unref(m_Lua, LUA_REGISTRYINDEX, slot);
}

Ref<LuaTable> LuaState::NewTable() {
    Ref<LuaTable> table;
    Enter([&](lua_State* lua) {
        lua_newtable(lua);
        table = Hold<LuaTable>(lua, 1);
    });
    return table;
}

void LuaState::Close() {
    m_Closing = true;
    if (m_Depth > 0 || !m_Lua) return;
    moduleLoader = nullptr;
    // The member is null before finalizers run, so a Close that one of them reaches returns at
    // once.
    lua_close(std::exchange(m_Lua, nullptr));
}

std::string DescribeError(lua_State* lua, lua_State* thread, int level) {
    if (thread != lua) lua_xmove(thread, lua, 1);
    const std::string message = luaL_tolstring(lua, -1, nullptr);
    // An error that crossed several entries keeps the traceback of the innermost.
    if (message.find(kTracebackHead) != std::string::npos) return message;
    luaL_traceback(lua, thread, message.c_str(), level);
    return lua_tostring(lua, -1);
}

void PushFailure(lua_State* lua, const std::exception& failure) {
    lua_settop(lua, 0);
    // The text of a ScriptError comes from Lua, so no position is put before it. Other failures
    // get the position of the calling script, and the two strings are then joined.
    if (!dynamic_cast<const ScriptError*>(&failure)) luaL_where(lua, 1);
    lua_pushstring(lua, failure.what());
    lua_concat(lua, lua_gettop(lua));
}

void RaisePushed(lua_State* lua) {
    lua_error(lua);
    __builtin_unreachable();
}

} // namespace Engine::Detail
