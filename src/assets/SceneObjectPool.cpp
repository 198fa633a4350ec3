#include "assets/SceneObjectPool.h"

#include "assets/AssetUtility.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"

using namespace Engine;
using AssetManagement::AssetUtility;

namespace {

constexpr int kFramesBetweenExpiries = 60;

} // namespace

Ref<SceneObject> SceneObjectPool::Get(const std::string& key, bool create) {
    // Somebody who kept a reference may have destroyed an object while it was idle.
    while (Oldest(key))
        if (const Ref<SceneObject> object = TakeOldest(key); !object->awaitsDestruction() && object) return object;
    return create ? SceneObject::Create(key) : nullptr;
}

void SceneObjectPool::Release(Ref<SceneObject> object, const std::string& key) {
    if (!object) return;
    if (m_IsDestroy) return AssetUtility::Discard(object);
    if (key.empty()) return;
    // Queued twice, it would go to two takers at once.
    if (IsIdle(object))
        return Log::Warning("The pool \"{0}\" already holds \"{1}\": a second release does nothing", name(),
                            object->name());

    // The object's hooks may change the caller's text, or destroy the object.
    const Ref<SceneObjectPool> self = this;
    const std::string ownKey = key;
    object->SetActive(false);
    if (!object) return;
    object->transform()->SetParent(transform(), true);
    Ref<Queue>& queue = (*m_PoolMap)[ownKey];
    if (!queue) queue = New<Queue>();
    queue->Add({object, Time::time()});
}

void SceneObjectPool::UnloadAll() {
    for (const std::string& key : m_PoolMap->Keys())
        while (Oldest(key)) AssetUtility::Discard(TakeOldest(key));
}

bool SceneObjectPool::IsIdle(const Ref<SceneObject>& object) const {
    // Only an object below the pool can be idle in it, which spares the walk for nearly every release.
    if (object->transform()->parent() != transform()) return false;
    for (const auto& [key, queue] : *m_PoolMap)
        for (const SceneObjectInfo& info : *queue)
            if (info.p_SceneObject == object) return true;
    return false;
}

const SceneObjectPool::SceneObjectInfo* SceneObjectPool::Oldest(const std::string& key) const {
    const Ref<Queue>* queue = m_PoolMap->Find(key);
    return queue ? &(**queue)[0] : nullptr;
}

Ref<SceneObject> SceneObjectPool::TakeOldest(const std::string& key) {
    const Ref<Queue> queue = (*m_PoolMap)[key];
    const Ref<SceneObject> object = (*queue)[0].p_SceneObject;
    queue->RemoveAt(0);
    if (queue->Count() == 0) m_PoolMap->Remove(key);
    return object;
}

void SceneObjectPool::OnUpdate() {
    if (++m_FrameCount % kFramesBetweenExpiries != 0) return;
    m_totalObjects = m_PoolMap->Count();
    for (const std::string& key : m_PoolMap->Keys())
        while (Oldest(key) && Time::time() - Oldest(key)->p_ReleaseTime > m_LifeTimeLength)
            AssetUtility::Discard(TakeOldest(key));
}

void SceneObjectPool::OnDestroy() {
    m_IsDestroy = true;
    UnloadAll();
}
