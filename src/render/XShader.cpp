#include "render/XShader.h"

#include "core/XLogger.h"
#include "engine/content/Archive.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/Requests.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

Event<void()> XShader::onShaderInitFinish;

namespace {

const int _XTime_ID = Shader::PropertyToID("_XTime");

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

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    XShader::isInitSuccessful = false;
    XShader::onShaderInitFinish.Clear();
});

template <class T> Ref<T> LookUp(const Table<T>& table, const std::string& name) {
    if (const auto found = table.find(name); found != table.end()) return found->second;
    return XShader::isInitSuccessful && !name.empty() ? BuiltinResources::Load<T>(name) : nullptr;
}

Ref<Shader> LoadOnRequest(const std::string& name) {
    if (!s_Registry->archive) return nullptr;
    for (const auto& [asset, served] : *s_Registry->ignored) {
        if (served == name) return s_Registry->archive->Load<Shader>(asset);
    }
    return nullptr;
}

void Announce() {
    XShader::isInitSuccessful = true;
    XShader::onShaderInitFinish();
    XLogger::INFO("Shaders finish");
}

} // namespace

Ref<XShader::IgnoreList> XShader::s_IgnoreInit() {
    return s_Registry->ignored;
}

void XShader::set_s_IgnoreInit(Ref<IgnoreList> list) {
    s_Registry->ignored = list ? list : New<IgnoreList>();
}

Ref<Shader> XShader::GetShader(const std::string& name) {
    if (name.empty()) return nullptr;
    Table<Shader>& shaders = s_Registry->shaders;
    if (const auto found = shaders.find(name); found != shaders.end()) return found->second;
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
    return object.As<Shader>() || object.As<Material>() || object.As<Texture>() ? nullptr : object;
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
    Shader::globals()->SetVector(_XTime_ID, {time / 20, time, time * 2, time * 3});
}

Routine XShader::Load() {
    co_await NextFrame();
    Announce();
}
