// The generated binding against the same class bound by hand.

#include "bench/engine/lua/Counter.h"
#include "bench/support/Bench.h"
#include "engine/lua/LuaRuntime.h"

#include <lua5.3/lua.hpp>

namespace Bench {
namespace {

constexpr int kRounds = 1'000'000;
constexpr const char* kCalls = "local c = counter; for i = 1, 1000000 do c:Add(0.5, 2) end";
constexpr const char* kReads = "local c, x = counter; for i = 1, 1000000 do x = c.total end";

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

/// The counter bound by hand in a bare state of its own.
class ByHand {
public:
    explicit ByHand(Counter& counter) : m_Lua(luaL_newstate()) {
        *static_cast<Counter**>(lua_newuserdata(m_Lua, sizeof(Counter*))) = &counter;
        luaL_newmetatable(m_Lua, "Counter");
        lua_pushcfunction(m_Lua, IndexByHand);
        lua_setfield(m_Lua, -2, "__index");
        lua_setmetatable(m_Lua, -2);
        lua_setglobal(m_Lua, "counter");
    }
    ByHand(const ByHand&) = delete;
    ~ByHand() { lua_close(m_Lua); }

    void Run(const char* code) {
        luaL_loadstring(m_Lua, code);
        lua_call(m_Lua, 0, 0);
    }

private:
    lua_State* m_Lua;
};

BENCH(Binding) {
    const Ref<Counter> counter = New<Counter>();
    const Ref<Engine::LuaRuntime> lua = New<Engine::LuaRuntime>();
    lua->globals()->Set("counter", counter);

    for (const auto& [what, code] : {std::pair("a method call", kCalls), std::pair("a field read", kReads)}) {
        const Ref<Engine::LuaFunction> loop = lua->Load(code, "loop");
        const std::function<void()> run = [&] { loop->Call(); };
        ByHand hand(*counter);
        run();
        hand.Run(code);
        const auto [bound, byHand] = CpuSecondsByTurns(run, [&] { hand.Run(code); });
        Compare(fmt::format("Lua: {}, against one bound by hand", what), bound * 1e9 / kRounds, byHand * 1e9 / kRounds,
                "ns", std::string_view(what) == "a method call" ? 1.05 : 1.25);
        Report(fmt::format("Lua: allocations in a million times {}", what), static_cast<double>(Allocations(run)), "",
               0);
        // The host's allocator does not see what Lua allocates, but a stopped collector's count does.
        const Ref<Engine::LuaFunction> growth = lua->Load(
            fmt::format("collectgarbage('stop') local before = collectgarbage('count') {} "
                        "local grown = collectgarbage('count') - before collectgarbage('restart') return grown",
                        code),
            "growth");
        Report(fmt::format("Lua: heap grown by a million times {}", what), growth->Call<double>(), "KB", 0);
    }
}

} // namespace
} // namespace Bench
