// The generated binding against the same class bound by hand.

#include "bench/engine/lua/Counter.h"
#include "bench/support/Bench.h"
#include "engine/lua/LuaRuntime.h"

#include <lua5.3/lua.hpp>

namespace Bench {
namespace {

/// Loops of this many turns, for a count given in place of {}.
constexpr const char* kCalls = "local c = counter; for i = 1, {} do c:Add(0.5, 2) end";
constexpr const char* kReads = "local c, x = counter; for i = 1, {} do x = c.total end";
/// Objects made and let go of: `{1}` makes one.
constexpr const char* kChurn = "for i = 1, {0} do local c = {1}() end collectgarbage()";
/// The allocations and the heap's growth are counted over a million turns.
constexpr int kCountedTurns = 1'000'000;
/// The times are the best of many short loops, each binding's by turns with the other's: the machine is sometimes much
/// slower for a second or more, and a loop of a millisecond finds its fast spells, which both bindings then meet.
constexpr int kTimedTurns = 10'000;
constexpr int kTimedLoops = 400;

Counter& CheckCounter(lua_State* lua) {
    return **static_cast<Counter**>(luaL_checkudata(lua, 1, "Counter"));
}

int AddByHand(lua_State* lua) {
    Counter& counter = CheckCounter(lua);
    lua_pushnumber(
        lua, counter.Add(static_cast<float>(luaL_checknumber(lua, 2)), static_cast<int>(luaL_checkinteger(lua, 3))));
    return 1;
}

int IndexByHand(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 2);
    if (std::strcmp(name, "Add") == 0)
        lua_pushcfunction(lua, AddByHand);
    else if (std::strcmp(name, "total") == 0)
        lua_pushnumber(lua, CheckCounter(lua).total);
    else
        return luaL_error(lua, "no such member");
    return 1;
}

int DeleteByHand(lua_State* lua) {
    delete *static_cast<Counter**>(lua_touserdata(lua, 1));
    return 0;
}

int NewByHand(lua_State* lua) {
    *static_cast<Counter**>(lua_newuserdata(lua, sizeof(Counter*))) = new Counter;
    luaL_setmetatable(lua, "Made");
    return 1;
}

/// The counter bound by hand in a bare state of its own: like the runtime's, it has no hook.
class ByHand {
public:
    explicit ByHand(Counter& counter) : m_Lua(luaL_newstate()) {
        luaL_openlibs(m_Lua);
        *static_cast<Counter**>(lua_newuserdata(m_Lua, sizeof(Counter*))) = &counter;
        luaL_newmetatable(m_Lua, "Counter");
        lua_pushcfunction(m_Lua, IndexByHand);
        lua_setfield(m_Lua, -2, "__index");
        lua_setmetatable(m_Lua, -2);
        lua_setglobal(m_Lua, "counter");
        luaL_newmetatable(m_Lua, "Made");
        lua_pushcfunction(m_Lua, DeleteByHand);
        lua_setfield(m_Lua, -2, "__gc");
        lua_pop(m_Lua, 1);
        lua_register(m_Lua, "NewCounter", NewByHand);
    }
    ByHand(const ByHand&) = delete;
    ~ByHand() { lua_close(m_Lua); }

    void Run(const std::string& code) {
        luaL_loadstring(m_Lua, code.c_str());
        lua_call(m_Lua, 0, 0);
    }

private:
    lua_State* m_Lua;
};

BENCH(Binding) {
    const Ref<Counter> counter = New<Counter>();
    const Ref<Engine::LuaRuntime> lua = New<Engine::LuaRuntime>();
    lua->globals()->Set("counter", counter);

    for (const auto& [what, loop] : {std::pair("a method call", kCalls), std::pair("a field read", kReads)}) {
        const std::string timed = fmt::format(fmt::runtime(loop), kTimedTurns);
        const std::string counted = fmt::format(fmt::runtime(loop), kCountedTurns);
        const Ref<Engine::LuaFunction> bound = lua->Load(timed, "loop");
        ByHand hand(*counter);
        bound->Call();
        hand.Run(timed);
        const auto [byBinding, byHand] =
            CpuSecondsByTurns([&] { bound->Call(); }, [&] { hand.Run(timed); }, kTimedLoops);
        Compare(fmt::format("Lua: {}, against one bound by hand", what), byBinding * 1e9 / kTimedTurns,
                byHand * 1e9 / kTimedTurns, "ns", std::string_view(what) == "a method call" ? 1.05 : 1.25);
        const Ref<Engine::LuaFunction> million = lua->Load(counted, "loop");
        Report(fmt::format("Lua: allocations in a million times {}", what),
               static_cast<double>(Allocations([&] { million->Call(); })), "", 0);
        // The host's allocator does not see what Lua allocates, but a stopped collector's count does.
        const Ref<Engine::LuaFunction> growth = lua->Load(
            fmt::format("collectgarbage('stop') local before = collectgarbage('count') {} "
                        "local grown = collectgarbage('count') - before collectgarbage('restart') return grown",
                        counted),
            "growth");
        Report(fmt::format("Lua: heap grown by a million times {}", what), growth->Call<double>(), "KB", 0);
    }

    // What each object costs from its making to its finaliser, which looks whether a script spent its value by hand.
    const Ref<Engine::LuaFunction> made = lua->Load(fmt::format(kChurn, kTimedTurns, "Host.Bench.Counter"), "churn");
    ByHand hand(*counter);
    const std::string madeByHand = fmt::format(kChurn, kTimedTurns, "NewCounter");
    const auto [byBinding, byHand] =
        CpuSecondsByTurns([&] { made->Call(); }, [&] { hand.Run(madeByHand); }, kTimedLoops / 4);
    Compare("Lua: an object made and collected, against one bound by hand", byBinding * 1e9 / kTimedTurns,
            byHand * 1e9 / kTimedTurns, "ns", 3);
}

} // namespace
} // namespace Bench
