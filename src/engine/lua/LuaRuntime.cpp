/*
 * Owns one Lua state through a counted LuaState and works on it inside callbacks given to `Enter`.
 * The callbacks address their values from stack index 1 upwards, so they rely on starting with an
 * empty stack, and `Hold` turns what they leave there into handles for the host. The constructor
 * equips the state and lists the runtime; Current gives the last one listed, and Dispose takes it
 * off the list before closing the state. Compile stands apart: it uses a throwaway state and
 * touches neither a runtime nor the list.
 */
#include "engine/lua/LuaRuntime.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/lua/binding/Binding.h"
#include "engine/lua/binding/Interrupt.h"

#include <lua.hpp>

#include <algorithm>

namespace Engine {
namespace {

using Detail::LuaEntry;
using Detail::LuaState;

/// Those not yet disposed, oldest first.
std::vector<LuaRuntime*>& Runtimes() {
    // Never destroyed, so a runtime that is destroyed late during exit can still take itself off
    // the list.
    static auto& runtimes = *new std::vector<LuaRuntime*>;
    return runtimes;
}

void PushChunk(lua_State* lua, std::string_view code, std::string_view chunkName) {
    // Lua skips a byte order mark when it loads a file, but not when it loads a buffer.
    code = Utf8::WithoutByteOrderMark(code);
    // With "@" Lua shows the name as it is, and shortens a long one at its beginning.
    if (luaL_loadbuffer(lua, code.data(), code.size(), fmt::format("@{}", chunkName).c_str()) != LUA_OK)
        throw ScriptError(lua_tostring(lua, -1));
}

int SearchWithLoader(lua_State* lua) {
    const std::optional<LuaModule> module = LuaState::Of(lua).moduleLoader(luaL_checkstring(lua, 1));
    // Without a result, `require` goes on to the next searcher.
    if (!module) return 0;
    PushChunk(lua, module->code, module->chunkName);
    // `require` passes this second result to the chunk as its second argument, after the module's
    // name.
    lua_pushstring(lua, module->chunkName.c_str());
    return 2;
}

void InstallSearcher(lua_State* lua) {
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "searchers");
    // Moves the searchers up from the last to the first, so that none is overwritten before it has
    // moved: with four, 4 goes to 5, then 3 to 4, and so on until 1 is free.
    for (lua_Integer position = luaL_len(lua, -1); position >= 1; --position) {
        lua_rawgeti(lua, -1, position);
        lua_rawseti(lua, -2, position + 1);
    }
    lua_pushcfunction(lua, LuaEntry<SearchWithLoader>);
    lua_rawseti(lua, -2, 1);
}

/// The traceback of the script that called into the host, for the log.
std::string ScriptTraceback() {
    lua_State* lua = Detail::CallingScript::current();
    if (!lua || !lua_checkstack(lua, 2)) return "";
    // Level 0 is the host function that is running, so the trace begins at its caller.
    luaL_traceback(lua, lua, nullptr, 1);
    std::string trace = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    return trace;
}

/// As Lua's own, each value through the global `tostring`, but one line to the log.
int Print(lua_State* lua) {
    const int count = lua_gettop(lua);
    lua_getglobal(lua, "tostring");
    std::string line;
    // Each round leaves its text on top of the stack. The pop in the loop header removes it only
    // after the text has been copied, which brings `tostring` back to the top for the next round.
    for (int index = 1; index <= count; ++index, lua_pop(lua, 1)) {
        lua_pushvalue(lua, -1);
        lua_pushvalue(lua, index);
        lua_call(lua, 1, 1);
        size_t length = 0;
        const char* text = lua_tolstring(lua, -1, &length);
        if (!text) return luaL_error(lua, "'tostring' must return a string to 'print'");
        line.append(index > 1 ? "\t" : "").append(text, length);
    }
    Log::Info(line);
    return 0;
}

} // namespace

LuaRuntime::LuaRuntime() : m_State(New<LuaState>()) {
    m_State->Enter([](lua_State* lua) {
        // Comes first, because later steps build on the libraries: `print` is replaced, and
        // InstallSearcher needs `package.searchers`.
        luaL_openlibs(lua);
        Detail::GuardLibraries(lua);
        Detail::OpenInterruptibleCoroutines(lua);
        lua_register(lua, "print", LuaEntry<Print>);
        InstallSearcher(lua);
        Detail::OpenInstances(lua);
        Detail::OpenHost(lua);
    });
    // Listed only once the set-up has succeeded. If it throws, the destructor does not run, and an
    // earlier entry would be left dangling.
    Runtimes().push_back(this);
    Log::scriptTraceback = &ScriptTraceback;
}

LuaRuntime::~LuaRuntime() {
    Dispose();
}

void LuaRuntime::Interrupt() {
    Detail::Interrupt();
}

void LuaRuntime::ClearInterrupt() {
    Detail::ClearInterrupt();
}

Ref<LuaRuntime> LuaRuntime::Current() {
    return Runtimes().empty() ? nullptr : Runtimes().back();
}

void LuaRuntime::Compile(std::string_view code, std::string_view chunkName) {
    // The pointer closes the state also when PushChunk throws.
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    if (!lua) throw ScriptError(fmt::format("{}: no memory for Lua", chunkName));
    PushChunk(lua.get(), code, chunkName);
}

Ref<LuaFunction> LuaRuntime::Load(std::string_view code, std::string_view chunkName, const Ref<LuaTable>& environment) {
    Ref<LuaFunction> chunk;
    m_State->Enter([&](lua_State* lua) {
        PushChunk(lua, code, chunkName);
        if (environment) {
            m_State->Push(lua, *environment);
            // The first upvalue of a loaded chunk is `_ENV`, the table in which it looks up its
            // globals. The call pops the environment and leaves the chunk at index 1 for Hold.
            lua_setupvalue(lua, 1, 1);
        }
        chunk = m_State->Hold<LuaFunction>(lua, 1);
    });
    return chunk;
}

Ref<LuaTable> LuaRuntime::globals() {
    Ref<LuaTable> table;
    m_State->Enter([&](lua_State* lua) {
        lua_pushglobaltable(lua);
        table = m_State->Hold<LuaTable>(lua, 1);
    });
    return table;
}

Ref<LuaTable> LuaRuntime::NewTable() {
    return m_State->NewTable();
}

Ref<LuaCoroutine> LuaRuntime::NewCoroutine(const Ref<LuaFunction>& body) {
    Ref<LuaCoroutine> coroutine;
    m_State->Enter([&](lua_State* lua) {
        lua_State* thread = lua_newthread(lua);
        // The body goes onto the new thread's own stack, where the first resume expects it, while
        // the thread itself stays at index 1 for Hold.
        m_State->Push(thread, *body);
        coroutine = m_State->Hold<LuaCoroutine>(lua, 1);
    });
    return coroutine;
}

Any LuaRuntime::FromJson(const Json& json) {
    Any value;
    m_State->Enter([&](lua_State* lua) {
        Detail::PushJson(lua, json);
        Detail::Read(lua, 1, Reflect::TypeOf<Any>(), &value);
    });
    return value;
}

void LuaRuntime::SetModuleLoader(Callback<std::optional<LuaModule>(const std::string&)> loader) {
    m_State->moduleLoader = std::move(loader);
}

void LuaRuntime::Tick() {
    // A step would run even while the collector is stopped, so this asks first and leaves a
    // stopped one alone.
    if (Collector(LUA_GCISRUNNING, 0)) Collector(LUA_GCSTEP, 1);
}

void LuaRuntime::CollectGarbage() {
    // What a finaliser lets go of becomes garbage only in the next round.
    for (int64_t before = -1; before != Counted::LiveCount();) {
        // Rounds go on until one frees no host object. With live counts of 10, 8, 7 and 7 that
        // takes three rounds; starting from -1 ensures the first.
        before = Counted::LiveCount();
        Collector(LUA_GCCOLLECT, 0);
        // Finalisers that create host objects could otherwise keep the loop going without end.
        if (Counted::LiveCount() > before) break;
    }
}

int LuaRuntime::memoryKilobytes() const {
    return Collector(LUA_GCCOUNT, 0);
}

int LuaRuntime::collectorPause() const {
    // Lua tells the old value only in exchange for a new one, so this sets 0 for a moment and then
    // puts the old value back.
    const int percent = Collector(LUA_GCSETPAUSE, 0);
    Collector(LUA_GCSETPAUSE, percent);
    return percent;
}

void LuaRuntime::set_collectorPause(int percent) {
    Collector(LUA_GCSETPAUSE, percent);
}

int LuaRuntime::collectorStepMultiplier() const {
    // Read by exchange, as in collectorPause.
    const int percent = Collector(LUA_GCSETSTEPMUL, 0);
    Collector(LUA_GCSETSTEPMUL, percent);
    return percent;
}

void LuaRuntime::set_collectorStepMultiplier(int percent) {
    Collector(LUA_GCSETSTEPMUL, percent);
}

std::vector<std::string> LuaRuntime::HeldFunctions() {
    std::vector<std::string> places;
    m_State->Enter([&](lua_State* lua) {
        for (const LuaFunction* function : m_State->heldFunctions) {
            lua_Debug origin;
            m_State->Push(lua, *function);
            // With ">" the call takes the function from the stack and pops it, so the stack does
            // not grow with the number of functions.
            lua_getinfo(lua, ">S", &origin);
            places.push_back(fmt::format("{}:{}", origin.short_src, origin.linedefined));
        }
    });
    std::ranges::sort(places);
    return places;
}

bool LuaRuntime::TryDispose() {
    if (isDisposed()) return true;
    // Host objects that only Lua garbage keeps alive may hold functions; without this round those
    // would still count as held and prevent the disposal.
    CollectGarbage();
    if (!m_State->heldFunctions.empty()) return false;
    Dispose();
    return true;
}

void LuaRuntime::Dispose() {
    // Off the list first, so that Current cannot give out this runtime while it closes. A second
    // Dispose finds nothing to erase.
    std::erase(Runtimes(), this);
    // A reference of its own keeps the LuaState until Close returns, even if closing lets go of
    // the last reference to this runtime and so destroys `m_State`.
    const Ref<LuaState> held = m_State;
    held->Close();
}

bool LuaRuntime::isDisposed() const {
    return !m_State->isOpen();
}

int LuaRuntime::Collector(int operation, int value) const {
    int result = 0;
    m_State->Enter([&](lua_State* lua) { result = lua_gc(lua, operation, value); });
    return result;
}

} // namespace Engine
