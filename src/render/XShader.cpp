/*
 * Fills tables of shaders, materials, textures and other objects from one archive, and answers
 * look-ups by object name. Once started, the component either announces readiness straight away,
 * when the game has no such archive, or loads the marker asset, takes the archive that holds it
 * and registers the contents first. Look-ups try the tables, and turn to built-in content only
 * while `isInitSuccessful` is set. GetShader can also fetch listed shaders as soon as the archive
 * is known. The tables, the archive and the list share one registry.
 */
#include "render/XShader.h"

#include "assets/AssetManager.h"
#include "assets/AssetUtility.h"
#include "assets/GameLoaderOptions.h"
#include "assets/XAssetBundle.h"
#include "assets/XAssetManifest.h"
#include "core/XLogger.h"
#include "engine/content/Archive.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/Requests.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;
using namespace AssetManagement;

Event<void()> XShader::onShaderInitFinish;

namespace {

constexpr const char* kMarkerAsset = "Default-Texture.shader";
const int _XTime_ID = Shader::PropertyToID("_XTime");

// Each row pairs an asset name with the shader name that brings it in. InitShaders skips every
// asset listed here. GetMaterial does not consult the list, so the material rows only keep those
// assets out of the first load.
constexpr std::pair<const char*, const char*> kLoadedOnRequest[] = {
    // These two are crossed, and the shader archives in use are built to match.
    {"charactar-pbr-standard-xray.shader", "X_Shader/C_Charactar/PBR/Standard"},
    {"charactar-pbr-standard.shader", "X_Shader/C_Charactar/PBR/StandardXray"},
    {"scene-lit-blinnphong-rsky-weather-wind.shader", "X_Shader/B_Scene/Light BlinnPhong RSKY Weather Wind"},
    {"scene-lit-blinnphong-rsky-weather.shader", "X_Shader/B_Scene/Light BlinnPhong RSKY Weather"},
    {"scene-lit-blinnphong-rsky.shader", "X_Shader/B_Scene/Light BlinnPhong RSKY"},
    {"scene-lit-blinnphong.shader", "X_Shader/B_Scene/Light BlinnPhong"},
    {"scene-lit-blinnphong-rmc.shader", "X_Shader/B_Scene/Light BlinnPhong RMC"},
    {"scene-lit-blinnphong-terrain.shader", "X_Shader/B_Scene/Light BlinnPhong Terrain"},
    {"scene-lit-blinnphong-terrain-weather.shader", "X_Shader/B_Scene/Light BlinnPhong Terrain Weather"},
    {"x_shader_b_scene_light blinnphong rmc.mat", "x"},
    {"x_shader_b_scene_light blinnphong rsky weather wind.mat", "x"},
    {"x_shader_b_scene_light blinnphong rsky weather.mat", "x"},
    {"x_shader_b_scene_light blinnphong rsky.mat", "x"},
    {"x_shader_b_scene_light blinnphong.mat", "x"},
};

template <class T> using Table = std::unordered_map<std::string, Ref<T>>;

struct ShaderRegistry {
    Table<Shader> shaders;
    Table<Material> materials;
    Table<Texture> textures;
    Table<Object> other;
    Ref<XShader::IgnoreList> ignored = New<XShader::IgnoreList>();
    Ref<Archive> archive;

    ShaderRegistry() {
        for (const auto& [asset, shader] : kLoadedOnRequest) ignored->Set(asset, shader);
    }
};

GameStatic<ShaderRegistry> s_Registry;

// These two statics live outside the registry. A flag left set would let a later start in the same
// process fall back to built-in content before its archive is registered.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    XShader::isInitSuccessful = false;
    XShader::onShaderInitFinish.Clear();
});

// True means that the object has this type, even if its name was taken: the first entry then
// stays, and the second is only logged.
template <class T> bool AddTo(Table<T>& table, const Ref<Object>& object, const char* duplicateFormat) {
    const Ref<T> typed = object.As<T>();
    if (!typed) return false;
    if (!table.emplace(object->name(), typed).second) XLogger::ERROR_Format(duplicateFormat, object->name());
    return true;
}

void Register(const Ref<Object>& object) {
    ShaderRegistry& all = *s_Registry;
    if (AddTo(all.shaders, object, "XShader::InitShaders() already exist ! name={0}")) return;
    if (AddTo(all.materials, object, "XShader::InitShaders() s_Materials already exist ! name={0}")) return;
    if (AddTo(all.textures, object, "XShader::InitShaders() s_Textures already exist ! name={0}")) return;
    // This must come last, as its table takes any object that the three typed ones have refused.
    AddTo(all.other, object, "XShader::InitShaders() s_Other already exist ! name={0}");
}

template <class T> Ref<T> LookUp(const Table<T>& table, const std::string& name) {
    if (const auto found = table.find(name); found != table.end()) return found->second;
    // Before readiness a miss gives none, since the archive may still bring its own object of that
    // name. Built-in finds are not stored in the table.
    return XShader::isInitSuccessful && !name.empty() ? BuiltinResources::Load<T>(name) : nullptr;
}

Ref<Shader> LoadOnRequest(const std::string& name) {
    if (!s_Registry->archive) return nullptr;
    // The list is keyed by asset and the search is by shader name, hence the walk through all
    // entries.
    for (const auto& [asset, served] : *s_Registry->ignored) {
        // The list names what a game's archive may hold, not what this one does.
        if (served == name && s_Registry->archive->Contains(asset)) return s_Registry->archive->Load<Shader>(asset);
    }
    return nullptr;
}

/// Without a manifest nobody can tell, and the attempt to load reports that.
bool GameHasNoShaderArchive() {
    const auto options = AssetManager::Options().As<GameLoaderOptions>();
    return options && options->xAssetManifest() && !AssetUtility::Contains(kMarkerAsset);
}

void Announce() {
    // The flag goes up before the event, so that handlers can already reach built-in content, and
    // WhenReady called from a handler runs its call at once.
    XShader::isInitSuccessful = true;
    XShader::onShaderInitFinish();
    XLogger::INFO("Shaders finish");
}

} // namespace

Ref<XShader::IgnoreList> XShader::s_IgnoreInit() {
    return s_Registry->ignored;
}

void XShader::set_s_IgnoreInit(Ref<IgnoreList> list) {
    // None becomes an empty list, because the loops over the list use it unchecked.
    s_Registry->ignored = list ? list : New<IgnoreList>();
}

Ref<Shader> XShader::GetShader(const std::string& name) {
    if (name.empty()) return nullptr;
    Table<Shader>& shaders = s_Registry->shaders;
    if (const auto found = shaders.find(name); found != shaders.end()) return found->second;
    // Kept under the requested name, so the next call finds it in the table. A failed load is not
    // kept and is tried again.
    if (const Ref<Shader> shader = LoadOnRequest(name)) return shaders[name] = shader;
    return isInitSuccessful ? Shader::FindBuiltin(name) : nullptr;
}

Ref<Material> XShader::GetMaterial(const std::string& name) {
    return LookUp(s_Registry->materials, name);
}

Ref<Texture> XShader::GetTexture(const std::string& name) {
    return LookUp(s_Registry->textures, name);
}

Ref<Object> XShader::GetOther(const std::string& name) {
    const Ref<Object> object = LookUp(s_Registry->other, name);
    // Built-in content is searched here as plain objects, so the name may turn up a shader,
    // material or texture. Those belong to the other getters.
    return object.As<Shader>() || object.As<Material>() || object.As<Texture>() ? nullptr : object;
}

void XShader::SetMaximumLOD(const std::string& name, int level) {
    for (const Ref<Shader>& shader : {GetShader(name), Shader::Find(name)}) {
        if (shader) shader->set_maximumLOD(level);
    }
}

void XShader::WhenReady(const Callback<void()>& call) {
    if (isInitSuccessful)
        call();
    else
        onShaderInitFinish.Add(call);
}

void XShader::OnStart() {
    StartRoutine(Load());
}

void XShader::OnUpdate() {
    const float time = Time::realtimeSinceStartup();
    // At 40 seconds this publishes (2, 40, 80, 120).
    Shader::globals()->SetVector(_XTime_ID, {time / 20, time, time * 2, time * 3});
}

Routine XShader::Load() {
    // Options and the ignore list can still be set during the frame in which the component starts.
    co_await NextFrame();
    if (GameHasNoShaderArchive()) co_return Announce();

    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<Object>(kMarkerAsset);
    // Either failure ends the routine without Announce, so callbacks queued by WhenReady stay
    // queued.
    if (!loader) co_return XLogger::ERROR("XShader::InitShaders loader is null");
    co_await loader;
    if (!loader->Error().empty()) co_return XLogger::ERROR_Format("XShader::InitShaders  {0}", loader->Error());
    co_await InitShaders(loader->XAssetBundle());
}

Routine XShader::InitShaders(Ref<XAssetBundle> bundle) {
    // LoadOnRequest goes on reading from this archive after the first load, so its bundle has to
    // stay.
    bundle->DestoryTime = XAssetBundle::kPinned;
    s_Registry->archive = bundle->Bundle;

    // All loads are started before the first is awaited, so they can overlap. Registering follows
    // the order of the archive's names, which decides the winner among equal object names.
    std::vector<Ref<AssetRequest>> requests;
    for (const std::string& name : bundle->Bundle->GetAssetNames()) {
        if (!s_Registry->ignored->ContainsKey(name)) requests.push_back(bundle->Bundle->LoadAsync(name));
    }
    for (const Ref<AssetRequest>& request : requests) {
        co_await request;
        Register(request->asset());
    }
    Announce();
}
