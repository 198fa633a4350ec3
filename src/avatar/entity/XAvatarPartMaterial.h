#pragma once

#include "assets/AssetInternalLoader.h"
#include "engine/render/SkinnedMeshRenderer.h"

/// Puts a material asset on a model's first skinned renderer for a while.
class XAvatarPartMaterial : public Engine::Counted {
public:
    explicit XAvatarPartMaterial(const Ref<Engine::SceneObject>& model);

    /// The present material stays until this one is loaded. An empty name is the same as ClearAll.
    void Load(const std::string& assetName);
    /// Cancels the load, gives the loaded material back and restores the model's own.
    void ClearAll();

private:
    void OnLoaded(Ref<AssetManagement::AssetInternalLoader> loader);
    void Wear(const Ref<Engine::Material>& loaded);

    Ref<Engine::SkinnedMeshRenderer> m_Renderer;
    Ref<Engine::Material> m_OwnMaterial;
    Ref<Engine::Material> m_LoadedMaterial;
    Ref<AssetManagement::AssetInternalLoader> m_Loader;
};
