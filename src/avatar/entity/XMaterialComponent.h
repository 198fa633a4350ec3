#pragma once

#include "engine/base/Color.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {
class AssetInternalLoader;
}

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

/// Changes the look of a model through its renderers' own copies of their materials, and remembers the originals so
/// that shaders can be swapped and restored. Colours given as numbers are 0xAARRGGBB.
class XMaterialComponent : public Engine::Behaviour {
public:
    using MaterialMap = Engine::Map<std::string, Ref<Engine::Material>>;

    /// The two flags of XAvatarPartMaterialQuality::MaterialKeyword. Despite its name, `foceLowQuality` means that the
    /// quality follows the level.
    bool uiShow = false;
    bool foceLowQuality = false;
    /// Whether a hair material is drawn after other transparent things.
    STORED bool isUpdateOrder = false;

    XMaterialComponent();
    HOST_ONLY ~XMaterialComponent() override;

    /// Records the renderers of the shown objects, the first time only. Until then the other operations do nothing.
    void Initialize();
    /// Restores the shaders. Keywords, light and colours stay.
    void Reset();
    /// For a model that goes to its next owner: also takes off keywords, light, colours and the hair material.
    HOST_ONLY void RestoreOriginals();

    void UpdateMaterialKeyword();
    void UpdateMaterialLight(bool enabled, Engine::Vector3 dir, Engine::Color color);
    /// Gives each material the shader named by the replacement, or else by its original's shader, plus the extension;
    /// where there is none it stays as it is. Two empty names restore. Says whether any material changed.
    bool UpdateMaterialShader(const std::string& repShaderName, const std::string& extShaderName);
    bool ResetSahder();

    // Dyes and hair work only on a model with a single renderer.

    /// Sets dye 0, 1 or 2. The colour 0 switches all dyes off.
    void UpdateMaterialColor(int part, uint32_t color);
    /// Of several materials, colours those whose shader's name ends in "Hair". Nothing for 0.
    void UpdateHairColor(uint32_t colorStr);
    /// Puts that material asset itself on the renderer, once it is loaded.
    void ChangeHairMaterial(const std::string& name);
    /// The hair materials that have been loaded, by asset name. They are kept for the whole run.
    static Ref<MaterialMap> hairMaterialList();

private:
    struct MaterialPair {
        Ref<Engine::Material> original;
        Ref<Engine::Material> copy;
    };

    void OnDestroy() override;

    void InitMaterialInfo(Engine::Renderer& renderer);
    Ref<Engine::Renderer> SingleRenderer() const;
    bool RepMaterialSahder(const MaterialPair& pair, const std::string& repShaderName,
                           const std::string& extShaderName);
    void SetXrayRendererQueue(const MaterialPair& pair);
    void LoadDone(Ref<AssetManagement::AssetInternalLoader> loader);
    void ForgetHairLoad();
    void UpdateMaterial(const Ref<Engine::Material>& material);

    bool m_IsInitialize = false;
    std::vector<Ref<Engine::Renderer>> m_Renderers;
    std::vector<MaterialPair> m_Materials;
    Ref<AssetManagement::AssetInternalLoader> m_HairLoader;
};
