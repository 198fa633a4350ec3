/*
 * Puts effects on a fighter, from the shared pool when it has the object and otherwise through a
 * load that completes when Update drains totalLoader. Both ways go through Place, which parents
 * the object, switches it on and sets its layer, and both store a record in totaoEfts under the
 * effect's key. For effects that do not repeat the key is the path, and loadingdic marks it while
 * the load runs so that a second request starts no other. Removing an effect or resetting cancels
 * waiting loads and returns stored objects to the pool.
 */
#include "mapfight/agents/EtEffectAgent.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "core/EngineExtension.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "mapfight/MapFtingPro.h"
#include "mapfight/assets/MapftLoadWait.h"
#include "mapfight/effects/FightEffects.h"
#include "render/quality/XEffectVisible.h"

#include <algorithm>

using Engine::SceneObject;

namespace RUdar::Scene {

EtEffectAgent::EtEffectAgent(const Ref<Engine::Transform>& trans)
    : layerNum(Engine::Layers::Find("FightEffect")), mtransform(trans) {
    // Without a manager or an effect pool et_pools stays null: effects are then loaded, and
    // GiveBack does nothing.
    if (const Ref<GopManager> manager = GopManager::Instance()) et_pools = manager->TryGet(GopManager::Effect);
}

std::string EtEffectAgent::LoadEtfRes(const std::string& path, const Ref<Engine::Transform>& boneObje,
                                      const Engine::Callback<void()>& compleFun, bool worldSpace, bool breapt) {
    Ref<Engine::Transform> parent = boneObje ? boneObje : mtransform;
    // World effects ignore the bone; Place puts them at the owner's position instead.
    if (worldSpace) parent = Mapfting::MapFtingPro::instance()->effectParent();
    std::string key = path;
    if (breapt) {
        ++m_etCount;
        // The third repeating effect of an agent, with path "fx/hit", gets the key "fx/hit__3".
        // Such keys skip the loading and stored tests, so copies can exist side by side.
        key = path + "__" + std::to_string(m_etCount);
    } else {
        if (loadingdic.contains(path)) return key;
        // The effect is already in place, so it is only switched on again.
        if (const EtEffect* stored = Stored(key)) {
            stored->sceneObject->SetActive(true);
            compleFun();
            return key;
        }
        loadingdic[key] = true;
    }
    EtEffect record{.path = path, .etkey = key, .sceneObject = nullptr};
    // This only logs; the request still goes on to the pool and the loader.
    if (path.empty() || !AssetManagement::AssetUtility::Contains(path))
        Engine::Log::Info("[Entity Effect Loader] -> 资源不存在  " + path);

    if (const Ref<SceneObject> pooled = et_pools ? et_pools->Get(path, false) : nullptr) {
        record.sceneObject = pooled;
        Place(pooled, parent, worldSpace);
        compleFun();
        totaoEfts[key] = record;
        loadingdic.erase(key);
        return key;
    }
    const auto wait = New<MapftLoadWait>(path, Engine::Reflect::ClassOf<SceneObject>());
    wait->keys = key;
    // Weak references, so that a waiting load keeps neither the agent nor the bone alive.
    const WeakRef<EtEffectAgent> self = this;
    const WeakRef<Engine::Transform> place = parent;
    wait->onComplete = [self, place, record, worldSpace, compleFun](const MapftLoadWait::Loader& loader) {
        const Ref<EtEffectAgent> agent = self.Lock();
        if (!agent) return;
        // Cleared before the load is checked; otherwise a failed load would block its path for
        // later requests.
        agent->loadingdic.erase(record.etkey);
        const Ref<Engine::Transform> parent = place.Lock();
        if (!loader || !loader->Error().empty()) return;
        const Ref<SceneObject> made = loader->Instantiate<SceneObject>(parent);
        if (!made) return;
        agent->Place(made, parent, worldSpace);
        EtEffect placed = record;
        placed.sceneObject = made;
        agent->totaoEfts[placed.etkey] = placed;
        compleFun();
    };
    totalLoader.push_back(wait);
    return key;
}

void EtEffectAgent::Place(const Ref<SceneObject>& obj, const Ref<Engine::Transform>& parent, bool worldSpace) {
    const Ref<Engine::Transform> transform = obj->transform();
    EngineExtension::SetParentOEx(transform, parent);
    // Set after the parent, so that the world position is the one that remains.
    if (worldSpace && mtransform) transform->set_position(mtransform->position());
    obj->SetActive(true);
    EngineExtension::SetLayer(transform, layerNum, true);
    OnLoadDone(obj);
}

void EtEffectAgent::OnLoadDone(const Ref<SceneObject>& obj) {
    Ref<XEffectVisible> visible;
    Fight::EffectQuality::ShowAtLevel(obj, m_belongType, visible);
}

EtEffectAgent::EtEffect* EtEffectAgent::Stored(const std::string& etKey) {
    const auto found = totaoEfts.find(etKey);
    if (found == totaoEfts.end()) return nullptr;
    // Its object may have gone with the model whose bone held it.
    if (!found->second.sceneObject) {
        totaoEfts.erase(found);
        return nullptr;
    }
    return &found->second;
}

// Unlike Stored, this is const and leaves the record of a vanished object in the map.
Ref<SceneObject> EtEffectAgent::GetEffect(const std::string& path) const {
    const auto found = totaoEfts.find(path);
    if (found == totaoEfts.end() || !found->second.sceneObject) return nullptr;
    return found->second.sceneObject;
}

void EtEffectAgent::GiveBack(const EtEffect& effect) {
    // Returned under its path, not its key, so that numbered copies go back to the pool entry they
    // share.
    if (effect.sceneObject && et_pools) et_pools->Release(effect.sceneObject, effect.path);
}

// Works at either stage: a waiting load is cancelled before it can call back, a placed effect goes
// to the pool. An unknown key changes nothing.
void EtEffectAgent::RemoveEtfRes(const std::string& etKey) {
    std::erase_if(totalLoader, [&](const Ref<MapftLoadWait>& wait) { return wait->keys == etKey; });
    loadingdic.erase(etKey);
    const auto found = totaoEfts.find(etKey);
    if (found == totaoEfts.end()) return;
    // Copied, because erasing the entry destroys the record that GiveBack needs.
    const EtEffect effect = found->second;
    totaoEfts.erase(found);
    GiveBack(effect);
}

void EtEffectAgent::RePlay(const std::string& etKey) {
    if (const EtEffect* stored = Stored(etKey)) {
        stored->sceneObject->SetActive(false);
        stored->sceneObject->SetActive(true);
    }
}

void EtEffectAgent::Update() {
    MapftLoadWait::Drain(totalLoader);
}

void EtEffectAgent::Reset() {
    totalLoader.clear();
    // The map is emptied before the objects are released, so the release loop runs over a copy of
    // its own.
    const std::map<std::string, EtEffect> stored = std::exchange(totaoEfts, {});
    for (const auto& [key, effect] : stored) GiveBack(effect);
    loadingdic.clear();
}

void EtEffectAgent::Clean() {
    Reset();
    // From here on an effect without a bone has no parent to fall back on, and Place leaves out
    // the world position.
    mtransform = nullptr;
}

} // namespace RUdar::Scene
