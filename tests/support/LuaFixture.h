#pragma once

#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// Adds a Lua runtime to EngineFixture or a fixture derived from it. Scripts check with `assert`; an error in Lua fails
/// the test with its traceback. The test's folder needs engine/lua among those it uses.
template <class Fixture> class WithLua : public Fixture {
public:
    /// The runtime that the code under test made, or else one of the fixture's own, which ends with the engine.
    Engine::LuaRuntime& lua() {
        if (!Engine::LuaRuntime::Current()) {
            const auto own = New<Engine::LuaRuntime>();
            Engine::Frame::AtNextShutdown(Engine::ShutdownStage::Scripts, [own] { own->Dispose(); });
        }
        return *Engine::LuaRuntime::Current();
    }

    void RunLua(std::string_view code) { lua().Run(code, "test"); }
    template <class T> T Eval(std::string_view expression) {
        return lua().template Run<T>(fmt::format("return {}", expression), "test");
    }
    void SetGlobal(std::string_view name, const Engine::LuaArgument& value) { lua().globals()->Set(name, value); }

    /// Runs the code to its end as a coroutine, stepping one frame at each `coroutine.yield()`.
    void PlayLua(std::string_view code, double wallSeconds = 60) {
        const Ref<Engine::LuaCoroutine> script = lua().NewCoroutine(lua().Load(code, "test"));
        bool finished = false;
        if (!this->StepUntil([&] { return finished = finished || script->Resume(); }, wallSeconds))
            Engine::Fail("the script did not finish within {} s", wallSeconds);
    }

    /// The text of the error that the code raises; "" when it raises none.
    std::string LuaError(std::string_view code) {
        try {
            RunLua(code);
            return "";
        } catch (const Engine::ScriptError& error) {
            return error.what();
        }
    }
};

using LuaFixture = WithLua<EngineFixture>;

} // namespace Testing
