#pragma once

#include "engine/base/Event.h"
#include "engine/base/Map.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {
class XAssetBundle;
}

/// The registry of shaders, and of the materials, textures and other objects packed with them, by object name. The
/// component registers the game's shader archive, the one that holds "Default-Texture.shader". What that lacks, or
/// everything when the game has no such archive, comes from the client's built-in content once the registry is ready.
/// It also publishes the global shader vector "_XTime".
class XShader : public Engine::Behaviour {
public:
    using IgnoreList = Engine::Map<std::string, std::string>;

    static constexpr const char* SHADER_NAME_GREY = "X_Shader/C_Charactar/Grey";

    /// Whether the registry is ready. Setting it without the component gives the built-in content alone.
    static inline bool isInitSuccessful = false;
    /// Raised once, on becoming ready, and never cleared.
    static Engine::Event<void()> onShaderInitFinish;
    /// The archive's assets that load only when they are asked for, each with the shader name that it serves.
    static Ref<IgnoreList> s_IgnoreInit();
    static void set_s_IgnoreInit(Ref<IgnoreList> list);

    /// These give none for an unknown name.
    static Ref<Engine::Shader> GetShader(const std::string& name);
    static Ref<Engine::Material> GetMaterial(const std::string& name);
    static Ref<Engine::Texture> GetTexture(const std::string& name);
    static Ref<Engine::Object> GetOther(const std::string& name);

    /// Limits the detail level of the shader of that name. Where the archive overrides a built-in shader, materials may
    /// use either, so both are limited.
    HOST_ONLY static void SetMaximumLOD(const std::string& name, int level);
    /// Calls now if the registry is ready, and otherwise when it is.
    HOST_ONLY static void WhenReady(const Engine::Callback<void()>& call);

private:
    void OnStart() override;
    void OnUpdate() override;

    Engine::Routine Load();
    Engine::Routine InitShaders(Ref<AssetManagement::XAssetBundle> bundle);
};
