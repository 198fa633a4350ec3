#include "script/LuaEnvironment.h"

#include "core/AssetDefine.h"
#include "core/RunModes.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "engine/base/BuiltinFiles.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "engine/host/Application.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "script/HostLuaInterface.h"
#include "script/LuaLoader.h"
#include "script/SignedCode.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr const char* kLauncherModule = "game.config.launcher";
constexpr int kKilobytesPerUnit = 1000;
/// The growth over the baseline from which the collector runs at full speed.
constexpr int kUnitsOfHeadroom = 100;
constexpr int kFramesPerPacing = 5;

struct Statics {
    Ref<LuaEnvironment> instance;
    Event<void(const std::string&)> onSyncScriptLoad;
};

struct Runtime {
    Ref<LuaRuntime> lua;

    ~Runtime() {
        if (lua) lua->Dispose();
    }
};

GameStatic<Statics> s_Statics;
EngineStatic<Runtime, ShutdownStage::Scripts> s_Runtime;

void RunAndLogFailure(std::string_view code, std::string_view chunkName) {
    try {
        LuaEnvironment::LuaEnv()->Run(code, chunkName);
    } catch (const ScriptError& failure) {
        XLogger::ERROR(failure.what());
    }
}

std::optional<Bytes> ReadPackedLauncher() {
    const std::string& name = LuaLoader::s_LuaAssetBundleName;
    std::optional<Bytes> downloaded = SignedCode::ReadDownloaded(name);
    const std::string path = (downloaded ? AssetDefine::ExternalSDCardsPath() : AssetDefine::BuildinAssetPath()) + name;
    const Ref<Archive> archive = downloaded            ? Archive::OpenMemory(std::move(*downloaded))
                                 : Files::Exists(path) ? Archive::OpenFile(path)
                                                       : nullptr;
    if (!archive) {
        XLogger::DEBUG_Format("LuaEnvironment::InitLuaLauncher. not exist luaScript={0}", path);
        return std::nullopt;
    }
    std::optional<Bytes> code;
    const Ref<TextAsset> asset =
        archive->Contains(kLauncherModule) ? archive->Load<TextAsset>(kLauncherModule) : nullptr;
    if (asset) code = asset->bytes();
    archive->Unload(true);
    return code;
}

std::optional<Bytes> ReadLooseLauncher() {
    const std::string path = LuaLoader::LoosePathOf(kLauncherModule);
    return Files::Exists(path) ? std::optional(Files::ReadBytes(path)) : std::nullopt;
}

} // namespace

Ref<LuaEnvironment> LuaEnvironment::Instance() {
    return s_Statics->instance;
}

Ref<LuaRuntime> LuaEnvironment::LuaEnv() {
    return s_Runtime.IfMade() ? s_Runtime->lua : nullptr;
}

Event<void(const std::string&)>& LuaEnvironment::onSyncScriptLoad() {
    return s_Statics->onSyncScriptLoad;
}

void LuaEnvironment::CreateLuaEnv() {
    if (LuaEnv()) return;
    s_Runtime->lua = New<LuaRuntime>();
    LuaEnv()->Run(BuiltinFiles::Find("scripts/globals.lua").value(), "m_init");
    // The profiler's memory snapshot, which a game's own scripts may replace.
    LuaEnv()->Run(BuiltinFiles::Find("profiler/PerfSnapshot.lua").value(), "perf.snapshot");
    InitLuaLauncher();
}

void LuaEnvironment::InitLuaLauncher() {
    const std::optional<Bytes> code = RunModes::assetBundleMode ? ReadPackedLauncher() : ReadLooseLauncher();
    if (code) RunAndLogFailure(AsText(*code), "launcher");
}

void LuaEnvironment::OnCreate() {
    s_Statics->instance = this;
    InitLuaEnv();
}

void LuaEnvironment::InitLuaEnv() {
    CreateLuaEnv();
    m_LuaLoader = New<LuaLoader>(*this);
    LuaEnv()->SetModuleLoader({m_LuaLoader, &LuaLoader::LoadModule});
    XLogger::DEBUG("LuaEnvironment::InitLuaEnv launcher .");
}

void LuaEnvironment::LuaMain() {
    const std::string developerScript = AssetDefine::ExternalSDCardsPath() + "x.lua";
    if (Application::isDebugBuild() && Files::Exists(developerScript))
        RunAndLogFailure(Files::ReadText(developerScript), "launcher");
    StartRoutine(WaitLuaReadyfinish());
}

Routine LuaEnvironment::WaitLuaReadyfinish() {
    try {
        co_await WaitForArchive();
        co_await NextFrame();
        co_await RunRequire();
        RunMain();
        initProgress = kRunning;
    } catch (const std::exception& failure) {
        m_InitError = failure.what();
        XLogger::ERROR(m_InitError);
    }
}

Routine LuaEnvironment::WaitForArchive() {
    while (m_LuaLoader->initPrgoress() < 1) {
        initProgress = m_LuaLoader->initPrgoress();
        if (!m_LuaLoader->error().empty()) Fail("{}", m_LuaLoader->error());
        co_await NextFrame();
    }
}

Routine LuaEnvironment::RunRequire() {
    const auto module = LuaEnv()->Run<Any>(" return require 'game.require' ", "launcher require").As<LuaTable>();
    const Ref<LuaFunction> start = module ? module->Get("start").As<LuaFunction>() : nullptr;
    if (!start) Fail("\"game.require\" must return a table with a function \"start\"");
    start->Call();
    HostLuaInterface::InitAllInterface(*LuaEnv());

    for (float progress = 0; !(progress >= 1);) {
        progress = module->Get<float>("progress");
        initProgressText = module->Get<std::string>("progressText");
        Log::Info("requireProgress : {0}", progress);
        initProgress = progress + 1;
        co_await NextFrame();
    }
}

void LuaEnvironment::RunMain() {
    const Ref<XConfig> config = XConfig::defaultConfig();
    LuaEnv()->Run(config && config->isEditorModel ? " local launcher = require 'game.main' launcher.main_editor()"
                                                  : " local launcher = require 'game.main' launcher.main() ",
                  "launcher");
}

void LuaEnvironment::AddPreLoadScript(const std::string& path) {
    m_LuaLoader->AddPreLoadScript(path);
}

void LuaEnvironment::GCOptimize() {
    const Ref<LuaRuntime> lua = LuaEnv();
    if (!lua) return;
    lua->set_collectorPause(100);
    lua->set_collectorStepMultiplier(maxGcStepmul);
    baseMem = lua->memoryKilobytes() / kKilobytesPerUnit;
}

void LuaEnvironment::OnUpdate() {
    const Ref<LuaRuntime> lua = LuaEnv();
    if (!lua) return;
    lua->Tick();
    if (baseMem <= 0 || Time::frameCount() % kFramesPerPacing != 0) return;
    const int64_t growth = lua->memoryKilobytes() / kKilobytesPerUnit - baseMem;
    const int64_t wanted = std::min<int64_t>(stepBaseMem + growth / kUnitsOfHeadroom * maxGcStepmul, maxGcStepmul);
    lua->set_collectorStepMultiplier(int(std::max<int64_t>(wanted, stepBaseMem)));
}

void LuaEnvironment::OnDestroy() {
    onSyncScriptLoad().Clear();
    HostLuaInterface::UnAllInterface();
    // At shut-down other components still have scripts to call; the runtime then ends in its own stage, after them.
    if (!Frame::isShuttingDown()) DisposeLuaEnv();
}

void LuaEnvironment::DisposeLuaEnv() {
    const Ref<LuaRuntime> lua = LuaEnv();
    if (!lua) return;
    if (lua->TryDispose()) {
        s_Runtime->lua = nullptr;
        return;
    }
    XLogger::WARNING_Format("DisposeLuaEnv: the runtime stays, as the host still holds these script functions:\n{0}",
                            Strings::Join(lua->HeldFunctions(), "\n"));
}
