#pragma once

#include "engine/scene/Transform.h"

namespace AssetManagement {
class AssetInternalLoader;
}

namespace BigWorld {

class PEffect;

/// Chooses an effect's template, or its lighter variant, and owns the instance of it. A template that does not load
/// leaves the effect running with nothing to show.
class EffectLoader {
public:
    HOST_ONLY explicit EffectLoader(PEffect& effect) : m_Effect(effect) {}
    EffectLoader(const EffectLoader&) = delete;

    bool Loader_IsComplete() const { return bool(m_Loader_assetObject); }
    /// Abandons a load that is in flight. An instance stays.
    void Loader_ReleaseCache();
    /// Also gives the instance back, along with all that the effect has recorded of it.
    void Loader_Release();

    HOST_ONLY void Loader_Init();
    HOST_ONLY const Ref<Engine::Transform>& instance() const { return m_Loader_assetObject; }

private:
    void ChooseLoadName();
    void ForgetLoadName();
    void StopListening();
    void Loader_OnLoadComplete(Ref<AssetManagement::AssetInternalLoader> loader);
    void Loader_InitEffectTramsform(const Ref<Engine::SceneObject>& object);

    PEffect& m_Effect;
    Ref<AssetManagement::AssetInternalLoader> m_Loader_assetLoader;
    Ref<Engine::Transform> m_Loader_assetObject;
    std::string m_Loader_LoadAssetName;
    /// The level for which the name was chosen.
    int m_Loader_QualityLevel = 0;
};

} // namespace BigWorld
