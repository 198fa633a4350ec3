#pragma once

#include "engine/lua/LuaValue.h"

namespace Engine {

class Json;

/// What a module loader found: source or bytecode, and the name that error messages show.
struct LuaModule {
    std::string code;
    std::string chunkName;
};

/// A Lua runtime with the standard libraries and with every described type under the global `Host`. `print` writes to
/// the engine log. Main thread only.
class HOST_ONLY LuaRuntime : public Counted {
public:
    LuaRuntime();
    ~LuaRuntime() override;

    /// The newest runtime that is not disposed; empty when there is none.
    static Ref<LuaRuntime> Current();

    /// Has the Lua that runs now, in any runtime, or else the next that runs, fail within some thousands of
    /// instructions with an error that names its file and line: a script that never yields cannot keep its frame from
    /// ending otherwise. That error ends the interrupt, and scripts that catch it run on at full speed; ClearInterrupt
    /// ends one that has raised none. Until an interrupt comes, scripts pay nothing for it. Safe in a signal handler
    /// that runs on the main thread.
    static void Interrupt();
    static void ClearInterrupt();

    /// Compiles source or bytecode. A chunk with an `environment` has that table for its globals.
    Ref<LuaFunction> Load(std::string_view code, std::string_view chunkName,
                          const Ref<LuaTable>& environment = nullptr);
    /// Compiles source or bytecode in a state of its own and drops the result, on any thread: for tools that check
    /// scripts before they ship. A mistake throws ScriptError, whose text begins with the chunk's name and line.
    static void Compile(std::string_view code, std::string_view chunkName);
    /// Loads and calls; the result is as in LuaFunction::Call.
    template <class Result = void> Result Run(std::string_view code, std::string_view chunkName = "chunk") {
        return Load(code, chunkName)->template Call<Result>();
    }

    Ref<LuaTable> globals();
    Ref<LuaTable> NewTable();
    Ref<LuaCoroutine> NewCoroutine(const Ref<LuaFunction>& body);
    /// Objects and arrays become tables (arrays from 1), and null becomes nil.
    Any FromJson(const Json& json);

    /// `require` asks this first, with the module's name; for none it goes on to its usual places.
    void SetModuleLoader(Callback<std::optional<LuaModule>(const std::string& name)> loader);

    /// One small step of the collector, so that idle scripts too give back the host objects that they dropped.
    void Tick();
    void CollectGarbage();
    int memoryKilobytes() const;
    int collectorPause() const;
    void set_collectorPause(int percent);
    int collectorStepMultiplier() const;
    void set_collectorStepMultiplier(int percent);

    /// Where each function that the host still holds was defined, as "chunk:line".
    std::vector<std::string> HeldFunctions();
    /// Collects garbage, then disposes unless the host still holds functions.
    bool TryDispose();
    /// Ends the runtime; from inside a script, once that has returned. Callbacks into it then do nothing.
    void Dispose();
    bool isDisposed() const;

private:
    int Collector(int operation, int value) const;

    Ref<Detail::LuaState> m_State;
};

} // namespace Engine
