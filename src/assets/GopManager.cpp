/*
 * Finds or makes pools by name, each a component on its own child object below one lasting manager
 * object. TryGet chooses between Get and Create, and the pool map is the state that they share
 * with ClearAll.
 */
#include "assets/GopManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

GameStatic<Ref<GopManager>> s_Instance;

} // namespace

Ref<GopManager> GopManager::Instance() {
    // A destroyed manager tests as false but still differs from nullptr, so this comparison,
    // unlike a plain test, makes no second one.
    if (*s_Instance == nullptr) {
        const Ref<SceneObject> object = SceneObject::Create("GopManager");
        *s_Instance = object->AddComponent<GopManager>();
        object->KeepAcrossScenes();
    }
    return *s_Instance;
}

Ref<SceneObjectPool> GopManager::TryGet(const std::string& poolName) {
    // Create would hang a new pool below this object, which is going away.
    if (m_IsOnDestroy) return nullptr;
    return m_AllPool->ContainsKey(poolName) ? Get(poolName) : Create(poolName);
}

Ref<SceneObjectPool> GopManager::Get(const std::string& poolName) const {
    const Ref<SceneObjectPool>* pool = m_AllPool->Find(poolName);
    return pool ? *pool : nullptr;
}

Ref<SceneObjectPool> GopManager::Create(const std::string& poolName) {
    if (poolName.empty()) {
        Log::Error("GopManager::Create()  poolName=null");
        return nullptr;
    }
    if (m_AllPool->ContainsKey(poolName)) {
        Log::Error("GopManager::Create()  poolName = {0} already exist", poolName);
        return nullptr;
    }
    const Ref<SceneObject> object = SceneObject::Create(poolName);
    object->transform()->SetParent(transform());
    return (*m_AllPool)[poolName] = object->AddComponent<SceneObjectPool>();
}

void GopManager::ClearAll(const std::optional<std::vector<std::string>>& skip) {
    // The pools stay in the map, empty but ready for use.
    for (const auto& [name, pool] : *m_AllPool)
        if (!skip || std::ranges::find(*skip, name) == skip->end()) pool->UnloadAll();
}
