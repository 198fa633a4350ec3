#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class LuaRuntime;
}
class LuaLoader;

/// The owner of the client's one Lua runtime. The runtime exists from the very start. The component joins it after the
/// content update: it gives `require` the script archive, starts the game's scripts and paces the collector.
class LuaEnvironment : public Engine::Behaviour {
public:
    static constexpr int maxGcStepmul = 5000;
    /// The value of `initProgress` once "game.main" has run.
    static constexpr float kRunning = 10;

    /// The component, from its creation on.
    PROPERTY static Ref<LuaEnvironment> Instance();
    /// None before CreateLuaEnv and after the disposal.
    HOST_ONLY static Ref<Engine::LuaRuntime> LuaEnv();
    /// Raised for each script that has been preloaded.
    static Engine::Event<void(const std::string& name)>& onSyncScriptLoad();

    /// Creates the runtime with the client's globals and runs the launcher script, unless the runtime exists.
    static void CreateLuaEnv();
    /// Runs "game.config.launcher", if there is one. Its failure is only logged: the update that follows may be what
    /// brings a mended script.
    static void InitLuaLauncher();

    /// For the scripts' own use; the host never raises it.
    Engine::Event<void()> onInitComplete;
    /// 0 to 1 while the script archive loads, 1 to 2 while "game.require" starts, then kRunning.
    float initProgress = 0;
    std::string initProgressText;
    /// The memory against which the collector is paced, in units of 1000 KB; 0 for no pacing.
    int baseMem = 0;
    /// The lowest step multiplier of the pacing.
    int stepBaseMem = 200;

    /// Why the scripts could not start; empty unless so.
    const std::string& initError() const { return m_InitError; }

    /// Starts "game.require" and then "game.main", over the next frames.
    void LuaMain();
    Engine::Routine WaitLuaReadyfinish();
    void AddPreLoadScript(const std::string& path);
    /// For the scripts to call once they have loaded: takes the memory in use as the baseline and turns the pacing on.
    void GCOptimize();
    /// Does nothing: the collector works step by step.
    void GC() {}
    /// While the host still holds script functions the runtime stays, and a warning lists them.
    void DisposeLuaEnv();
    void OnEditorDestroy() { DisposeLuaEnv(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void InitLuaEnv();
    Engine::Routine WaitForArchive();
    Engine::Routine RunRequire();
    void RunMain();

    Ref<LuaLoader> m_LuaLoader;
    std::string m_InitError;
};
