// Plain Lua in the runtime against the same library in a bare state: what the runtime adds to every script.

#include "bench/support/Bench.h"
#include "engine/lua/LuaRuntime.h"

#include <lua5.3/lua.hpp>

#include <memory>
#include <tuple>
#include <vector>

namespace Bench {
namespace {

/// Arithmetic loops, calls, table writes and strings, about a millisecond of them.
constexpr const char* kMix = R"(
    local sum = 0
    for i = 1, 20000 do sum = sum + i * 0.5 - i // 3 + (i % 7) end
    local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
    sum = sum + fib(15)
    local t = {}
    for i = 1, 3000 do t[i] = i; t["k" .. (i % 64)] = sum end
    local parts = {}
    for i = 1, 500 do parts[#parts + 1] = string.format("%d:%s", i, string.rep("x", i % 5)) end
    return sum + #table.concat(parts, ",")
)";
/// A coroutine resumed by each of the library's two ways, and yielding.
constexpr const char* kResumes = R"(
    local wrapped = coroutine.wrap(function() while true do coroutine.yield() end end)
    local thread = coroutine.create(function() while true do coroutine.yield() end end)
    local resume = coroutine.resume
    for i = 1, 500 do wrapped(); resume(thread) end
)";
/// Chunks loaded from text and the debug library's reads, which the runtime guards.
constexpr const char* kLoads = R"(
    local count = 0
    local function counter() count = count + 1 end
    local registry = debug.getregistry()
    for i = 1, 300 do
        count = count + load("return " .. i % 10)()
        local upvalue, level = debug.getupvalue(counter, 1), debug.getlocal(1, 1)
    end
)";
/// The best of short rounds, all states by turns, so that each meets the machine's fast spells.
constexpr int kRounds = 80;
/// Each state seeds its string hashes from its own addresses, and how its tables collide follows from that: two states
/// can be a few per cent apart for no other reason. So each side is several states, and its figure their mean.
constexpr int kStates = 8;

/// The standard libraries and nothing else, as any program that embeds Lua has them.
class BareState {
public:
    explicit BareState(const char* code) : m_Lua(luaL_newstate()) {
        luaL_openlibs(m_Lua);
        if (luaL_loadstring(m_Lua, code) != LUA_OK) std::abort();
    }
    BareState(const BareState&) = delete;
    ~BareState() { lua_close(m_Lua); }

    void Run() {
        lua_pushvalue(m_Lua, 1);
        if (lua_pcall(m_Lua, 0, 0, 0) != LUA_OK) std::abort();
    }

private:
    lua_State* m_Lua;
};

BENCH(Interpreter) {
    // The loaders' guards cost a call of their own, about 60 ns each; the debug library's guarded functions stand in
    // place of Lua's own.
    const std::tuple<const char*, const char*, double> workloads[] = {
        {"a mix of loops, calls, tables and strings", kMix, 1.03},
        {"a coroutine resumed and yielding", kResumes, 1.03},
        {"chunks loaded from text, and the debug library's reads", kLoads, 1.3}};
    for (const auto& [what, code, target] : workloads) {
        std::vector<Ref<Engine::LuaRuntime>> runtimes;
        std::vector<std::unique_ptr<BareState>> bares;
        std::vector<Side> sides;
        for (int state = 0; state < kStates; ++state) {
            runtimes.push_back(New<Engine::LuaRuntime>());
            bares.push_back(std::make_unique<BareState>(code));
            sides.push_back({nullptr, [function = runtimes.back()->Load(code, "workload")] { function->Call(); }});
            sides.push_back({nullptr, [bare = bares.back().get()] { bare->Run(); }});
        }
        for (const Side& side : sides) side.work();
        const std::vector<double> best = CpuSecondsByTurns(sides, kRounds);
        double byRuntime = 0, byBare = 0;
        for (int state = 0; state < kStates; ++state) {
            byRuntime += best[size_t(2 * state)] / kStates;
            byBare += best[size_t(2 * state + 1)] / kStates;
        }
        Compare(fmt::format("Lua: {}, against a bare state", what), byRuntime * 1e3, byBare * 1e3, "ms", target);
    }
}

} // namespace
} // namespace Bench
