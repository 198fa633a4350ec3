/*
 * Keeps one pool component for each asset name, all on a single root object. CreateCachePool
 * registers a pool, the pool's start routine loads the template, and updates then add parked
 * copies to the back of a queue from which takers get the front. Until the template has loaded,
 * takers get none.
 */
#include "assets/PreCreateCachePool.h"

#include "assets/AssetUtility.h"
#include "engine/base/Map.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

constexpr int kMostCopies = 500;
constexpr int kFramesBetweenCopies = 3;
/// Far out of sight, on every axis.
constexpr float kParkingPlace = 5000;

struct Pools {
    Map<std::string, Ref<PreCreateCachePool>> s_pools;
    Ref<SceneObject> s_rootSceneObject;
};

GameStatic<Pools> s_Pools;

} // namespace

void PreCreateCachePool::CreateCachePool(const std::string& assetName, int maxCount) {
    Ref<SceneObject>& root = s_Pools->s_rootSceneObject;
    if (!root) {
        root = SceneObject::Create("PreCreateCachePool");
        root->KeepAcrossScenes();
    }
    if (assetName.empty() || s_Pools->s_pools.ContainsKey(assetName)) return;
    // LoadTemplate reads assetName when OnStart runs, so this order relies on AddComponent not
    // running OnStart itself.
    const Ref<PreCreateCachePool> pool = root->AddComponent<PreCreateCachePool>();
    pool->assetName = assetName;
    pool->maxCount = maxCount;
    s_Pools->s_pools.Add(assetName, pool);
}

Ref<SceneObject> PreCreateCachePool::TryGetSceneObject(const std::string& assetName) {
    const Ref<PreCreateCachePool>* pool = s_Pools->s_pools.Find(assetName);
    return pool ? (*pool)->GetSceneObject() : nullptr;
}

Ref<SceneObject> PreCreateCachePool::GetSceneObject() {
    if (m_InstanceSceneObjects.empty()) return nullptr;
    const Ref<SceneObject> copy = m_InstanceSceneObjects.front();
    m_InstanceSceneObjects.pop_front();
    return copy;
}

Routine PreCreateCachePool::LoadTemplate() {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(assetName);
    co_await loader;
    // After a failed load the template stays empty, so OnUpdate makes no copies and this pool has
    // none to give.
    if (loader && loader->Error().empty()) m_RawSceneObject = loader->GetRawObject<SceneObject>();
}

void PreCreateCachePool::OnUpdate() {
    if (!m_RawSceneObject) return;
    m_CurrentCount = int(m_InstanceSceneObjects.size());
    // With maxCount 2 and a loaded template, frames 3 and 6 each add a copy, and the next follows
    // only after one is taken. A maxCount of 600 is cut to 500.
    if (Time::frameCount() % kFramesBetweenCopies != 0 || m_CurrentCount >= std::min(kMostCopies, maxCount)) return;
    const Ref<SceneObject> copy = m_RawSceneObject->Instantiate(transform());
    // A taker gets the copy at this place and still below the pool's object, and has to move it.
    copy->transform()->SetPositionAndRotation(Vector3(kParkingPlace, kParkingPlace, kParkingPlace), Quaternion());
    m_InstanceSceneObjects.push_back(copy);
}

void PreCreateCachePool::OnDestroy() {
    m_InstanceSceneObjects.clear();
    if (m_RawSceneObject) AssetUtility::DestroyAsset(std::exchange(m_RawSceneObject, nullptr));
}
