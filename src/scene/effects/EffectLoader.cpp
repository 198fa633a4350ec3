/*
 * Gets an effect its instance, from the quickest source that has one: the instance it already
 * holds, the pool, a raw object in the asset cache, or at last an asynchronous load. Whichever of
 * the new ones arrives goes through Loader_InitEffectTramsform, which hangs it under the holder
 * and tells the effect. The chosen asset name and the pending loader are the state that ties a
 * completed load to the start that asked for it.
 */
#include "scene/effects/EffectLoader.h"

#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "core/EngineExtension.h"
#include "engine/base/Strings.h"
#include "render/QualityManager.h"
#include "scene/effects/EffectQuality.h"

using namespace AssetManagement;
using namespace Engine;

namespace BigWorld {

using Level = QualityManager::QualityLevel;

void EffectLoader::Loader_Init() {
    if (!m_Effect.isCullingVisible) return;
    ChooseLoadName();
    // A recycled effect still has its instance, so only the quality level is applied again and
    // nothing is loaded.
    if (m_Loader_assetObject) return m_Effect.quality().Quality_InitSceneObjects();

    const std::string name = m_Loader_LoadAssetName;
    const Ref<SceneObjectPool> pool = name.empty() ? nullptr : GopManager::Instance()->TryGet(GopManager::Effect);
    if (!pool) return;
    // A second start during a load would otherwise end with two instances.
    StopListening();

    Ref<SceneObject> object = pool->Get(name, false);
    if (!object && AssetCache::ContainsRawObject(name)) object = AssetCache::InstantiateObject<SceneObject>(name);
    if (object) {
        object->SetActive(true);
        return Loader_InitEffectTramsform(object);
    }
    // The loader is stored before the listener is attached, because Loader_OnLoadComplete accepts
    // only the stored one.
    m_Loader_assetLoader = AssetUtility::LoadAsset<SceneObject>(name);
    WhenLoaded(m_Loader_assetLoader, {&m_Effect, this, &EffectLoader::Loader_OnLoadComplete});
}

void EffectLoader::ChooseLoadName() {
    const std::string full = m_Effect.assetName().value_or("");
    if (!m_Effect.quality().useSplitTemplate) {
        m_Loader_LoadAssetName = full;
        return;
    }
    const Level level = Level(m_Effect.quality().Quality_GetQualityValue());
    // An invalid level, or the one already chosen for, keeps the present name.
    if (level == Level::Invalid || int(level) == m_Loader_QualityLevel) return;

    // At Low, "fx.prefab" becomes "fx_low.prefab". If there is no such asset, the check two lines
    // below goes back to the full name.
    if (level == Level::Low) m_Loader_LoadAssetName = Strings::Replace(full, ".prefab", "_low.prefab");
    if (level == Level::Middle) m_Loader_LoadAssetName = Strings::Replace(full, ".prefab", "_mid.prefab");
    if (level == Level::High || !AssetUtility::Contains(m_Loader_LoadAssetName)) m_Loader_LoadAssetName = full;
    m_Loader_QualityLevel = int(level);
}

void EffectLoader::Loader_OnLoadComplete(Ref<AssetInternalLoader> loader) {
    // An earlier listener of the same load may have had this effect deleted, and even played again.
    if (loader != m_Loader_assetLoader) return;
    // The name has changed since the load began, so its result is not wanted. Forgetting the name
    // and level makes the next start choose afresh.
    if (loader->assetName() != m_Loader_LoadAssetName) return ForgetLoadName();

    m_Loader_assetLoader = nullptr;
    // The holder may be gone by the time the load completes, and the instance needs it as a
    // parent.
    if (!loader->Error().empty() || !m_Effect.transform()) return;
    if (const Ref<SceneObject> object = loader->Instantiate<SceneObject>(m_Effect.transform()))
        Loader_InitEffectTramsform(object);
}

void EffectLoader::Loader_InitEffectTramsform(const Ref<SceneObject>& object) {
    // Records of an earlier instance must go before the new one is stored, and OnInstanceReady
    // must come last, because it reads the instance through this loader.
    m_Effect.ForgetInstance();
    m_Loader_assetObject = object->transform();
    EngineExtension::SetParentOEx(m_Loader_assetObject, m_Effect.transform());
    m_Effect.OnInstanceReady();
}

void EffectLoader::Loader_ReleaseCache() {
    // Without a pending load the name stays, since it still describes the instance that is kept.
    if (!m_Loader_assetLoader) return;
    StopListening();
    ForgetLoadName();
}

void EffectLoader::Loader_Release() {
    StopListening();
    ForgetLoadName();
    m_Effect.ForgetInstance();
    // The member is emptied before the object is destroyed, so that nothing called on the way can
    // reach the dying instance through this loader.
    if (const Ref<Transform> instance = std::exchange(m_Loader_assetObject, nullptr))
        AssetUtility::DestroyAsset(instance->sceneObject(), 0);
}

void EffectLoader::StopListening() {
    // Remove has to be given the same effect, object and method that WhenLoaded was given, or the
    // listener would stay attached.
    if (const Ref<AssetInternalLoader> loader = std::exchange(m_Loader_assetLoader, nullptr))
        loader->onComplete.Remove({&m_Effect, this, &EffectLoader::Loader_OnLoadComplete});
}

void EffectLoader::ForgetLoadName() {
    m_Loader_LoadAssetName.clear();
    m_Loader_QualityLevel = int(Level::Invalid);
}

} // namespace BigWorld
