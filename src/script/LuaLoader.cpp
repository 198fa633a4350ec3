#include "script/LuaLoader.h"

#include "assets/AssetManager.h"
#include "core/AssetDefine.h"
#include "core/RunModes.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "engine/host/Application.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "script/LuaEnvironment.h"
#include "script/ScriptHooks.h"
#include "script/SignedCode.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

constexpr const char* c_Tempcode = "tempcode";
constexpr const char* kLoadingLine = "LuaLoader::LoadLuaAssetBundle.  luaScript={0}";
/// The two archives' shares of the progress.
constexpr float kMainShare = 0.75f;
constexpr float kNestedShare = 0.24f;

GameStatic<std::optional<std::string>> s_LuaPath;

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    LuaLoader::s_LuaAssetBundleName = AssetDefine::kScriptArchive;
    LuaLoader::assetBundleModeLocalCode = LuaLoader::recordRequire = false;
});

/// Releases the asset, so that a script's source is held only until it is compiled.
std::optional<Bytes> TakeBytes(const Ref<TextAsset>& asset) {
    if (!asset) return std::nullopt;
    Bytes bytes = asset->bytes();
    asset->DestroyImmediate();
    return bytes;
}

void RecordLookup(const std::string& name) {
    if (LuaLoader::recordRequire) XLogger::TryRecordLog(LuaLoader::s_LogFilePath(), name, "LOG ");
}

bool IsLoaded(const std::string& name) {
    return LuaEnvironment::LuaEnv()->globals()->GetPath<Ref<LuaTable>>("package.loaded")->Has(name);
}

std::string BuiltinArchivePath() {
    const std::string& name = LuaLoader::s_LuaAssetBundleName;
    const std::string converted = AssetManager::Instance()->GetConvertPath(name);
    if (!converted.empty()) return AssetDefine::BuildinAssetPath() + converted;
    return AssetDefine::BuildinAssetPath() + name;
}

} // namespace

std::string LuaLoader::s_LuaAssetBundleName = AssetDefine::kScriptArchive;
bool LuaLoader::assetBundleModeLocalCode = false;
bool LuaLoader::recordRequire = false;

std::string LuaLoader::s_LogFilePath() {
    return Paths::Join(AssetDefine::ExternalSDCardsPath(), "require.log");
}

std::string LuaLoader::LuaPath() {
    return s_LuaPath->value_or(AssetDefine::dataPath() + "/../A_Scripts/Lua/");
}

void LuaLoader::set_LuaPath(const std::string& folder) {
    *s_LuaPath = folder;
}

std::string LuaLoader::LoosePathOf(const std::string& name) {
    return LuaPath() + Strings::Replace(name, ".", "/") + ".lua";
}

LuaLoader::LuaLoader(Behaviour& host) : m_Host(&host) {
    if (recordRequire) Files::Delete(s_LogFilePath());
    host.StartRoutine(LoadLuaAssetBundle());
}

Routine LuaLoader::LoadLuaAssetBundle() {
    const std::string developerArchive = AssetDefine::ExternalSDCardsPath() + "devscript.lua";
    if (Application::isDebugBuild() && Files::Exists(developerArchive)) {
        co_await OpenDeveloperArchive(developerArchive);
    } else if (RunModes::assetBundleMode) {
        OpenMainArchive();
        if (!m_ScriptsAssetBundle) co_return;
    }
    if (m_ScriptsAssetBundle) {
        for (const std::string& name : m_ScriptsAssetBundle->GetAssetNames()) m_ParentCode.insert(Paths::Stem(name));
        if (m_ParentCode.contains(c_Tempcode)) co_await OpenNestedArchive();
    }
    InitSerializedObject();
    m_Progress = 1;
    XLogger::INFO("code ready finish!");
}

Routine LuaLoader::OpenDeveloperArchive(std::string path) {
    XLogger::DEBUG_Format(kLoadingLine, path);
    XLogger::INFO("loading code");
    const Ref<ArchiveRequest> request = Archive::OpenFileAsync(path);
    while (!request->isDone()) {
        m_Progress = kMainShare * request->progress();
        co_await NextFrame();
    }
    m_Progress = kMainShare;
    m_ScriptsAssetBundle = request->archive();
}

void LuaLoader::OpenMainArchive() {
    std::optional<Bytes> downloaded = SignedCode::ReadDownloaded(s_LuaAssetBundleName);
    const std::string path =
        downloaded ? AssetDefine::ExternalSDCardsPath() + s_LuaAssetBundleName : BuiltinArchivePath();
    XLogger::DEBUG_Format(kLoadingLine, path);
    XLogger::INFO("loading code");
    m_ScriptsAssetBundle = downloaded ? Archive::OpenMemory(std::move(*downloaded)) : Archive::OpenFile(path);
    m_Progress = kMainShare;
    XLogger::INFO("loading code finish");
    if (m_ScriptsAssetBundle) return;
    XLogger::DEBUG_Format("LuaLoader::LoadLuaAssetBundle. not exist luaScript={0}", path);
    // The first cause goes first: the start's one line of failure is cut after it.
    const std::string external = AssetDefine::ExternalSDCardsPath() + s_LuaAssetBundleName;
    const std::string refused =
        SignedCode::WasRefused(s_LuaAssetBundleName) ? external + " is not signed by the publisher, and " : "";
    m_Error =
        refused + "cannot open the script archive " + path + (Files::Exists(path) ? "" : ": there is no such file");
}

Routine LuaLoader::OpenNestedArchive() {
    XLogger::INFO("loading tempcode");
    const Ref<AssetRequest> asset = m_ScriptsAssetBundle->LoadAsync<TextAsset>(c_Tempcode);
    co_await asset;
    Bytes bytes = TakeBytes(asset->asset().As<TextAsset>()).value_or(Bytes());

    const std::string c_BundleSignature = Archive::signature();
    if (bytes.size() < c_BundleSignature.size()) {
        XLogger::ERROR("the nested script archive is too short to be one");
        co_return;
    }
    std::ranges::copy(c_BundleSignature, bytes.begin());
    co_await NextFrame();

    const Ref<ArchiveRequest> request = Archive::OpenMemoryAsync(std::move(bytes));
    while (!request->isDone()) {
        m_Progress = kMainShare + kNestedShare * request->progress();
        co_await NextFrame();
    }
    m_TempcodeAssetBundle = request->archive();
}

void LuaLoader::InitSerializedObject() {
    const Ref<Archive> archive = m_TempcodeAssetBundle ? m_TempcodeAssetBundle : m_ScriptsAssetBundle;
    if (!archive) return;
    // Either library may be left out of the code.
    const auto loadIfThere = [&](const std::string& name) {
        return archive->Contains(name) ? archive->Load(name) : nullptr;
    };
    if (ScriptHooks::sportLibrary) ScriptHooks::sportLibrary(loadIfThere("SportLibrary"));
    if (ScriptHooks::sensitiveLibrary) ScriptHooks::sensitiveLibrary(loadIfThere("SensitiveLibrary"));
}

std::optional<LuaModule> LuaLoader::LoadModule(const std::string& name) {
    std::string chunkName = name;
    const std::optional<Bytes> code = LoadData(chunkName);
    if (!code) return std::nullopt;
    return LuaModule{std::string(AsText(*code)), chunkName};
}

std::optional<Bytes> LuaLoader::LoadData(std::string& name) {
    if (UsesArchives()) {
        if (std::optional<Bytes> code = GetLuaScript(name)) return code;
    }
    RecordLookup(name);
    std::optional<Bytes> code = TakePreloaded(name);
    name = LoosePathOf(name);
    if (!code && Files::Exists(name)) code = Files::ReadBytes(name);
    return code;
}

std::optional<Bytes> LuaLoader::GetLuaScript(const std::string& codeName) {
    if (std::optional<Bytes> code = TakePreloaded(codeName)) return code;
    if (!m_ScriptsAssetBundle) return std::nullopt;
    const std::string key = Strings::ToLower(codeName);
    const bool isNested = m_TempcodeAssetBundle && !m_ParentCode.contains(key);
    // A script that the archive lacks may be a loose file.
    const Ref<Archive>& archive = isNested ? m_TempcodeAssetBundle : m_ScriptsAssetBundle;
    const Ref<TextAsset> asset = archive->Contains(key) ? archive->Load<TextAsset>(key) : nullptr;
    RecordLookup(key);
    return TakeBytes(asset);
}

void LuaLoader::AddPreLoadScript(const std::string& name) {
    m_WaitLoadCodeNames.push_back(name);
    if (!m_WaitLoadRoutine.IsRunning()) m_WaitLoadRoutine = m_Host->StartRoutine(PreLoadScript());
}

Routine LuaLoader::PreLoadScript() {
    while (!m_WaitLoadCodeNames.empty()) {
        co_await NextFrame();
        const std::string name = std::move(m_WaitLoadCodeNames.front());
        m_WaitLoadCodeNames.pop_front();
        if (name.empty() || IsLoaded(name)) continue;
        if (UsesArchives()) {
            co_await PreLoadFromArchive(name);
        } else {
            std::string path = name;
            if (std::optional<Bytes> code = LoadData(path)) KeepPreloaded(name, std::move(*code));
        }
    }
}

Routine LuaLoader::PreLoadFromArchive(std::string name) {
    if (!m_ScriptsAssetBundle->Contains(name)) {
        XLogger::ERROR_Format("LuaLoader.PreLoadScript 不存在 {0}", name);
        co_return;
    }
    const Ref<AssetRequest> request = m_ScriptsAssetBundle->LoadAsync<TextAsset>(name);
    co_await request;
    // A `require` may have overtaken the request, and released its asset.
    std::optional<Bytes> code = TakeBytes(request->asset().As<TextAsset>());
    if (code && !IsLoaded(name)) KeepPreloaded(name, std::move(*code));
}

void LuaLoader::KeepPreloaded(const std::string& name, Bytes code) {
    if (!m_Scripts.emplace(name, std::move(code)).second) return;
    try {
        LuaEnvironment::onSyncScriptLoad()(name);
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }
}

std::optional<Bytes> LuaLoader::TakePreloaded(const std::string& name) {
    auto entry = m_Scripts.extract(name);
    return entry ? std::optional(std::move(entry.mapped())) : std::nullopt;
}
