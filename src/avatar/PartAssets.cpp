/*
 * Lends pooled copies to avatar parts and takes them back, parking each returned copy under its
 * pool's own transform before releasing it.
 */
#include "avatar/PartAssets.h"

#include "assets/GopManager.h"
#include "core/EngineExtension.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

Ref<SceneObjectPool> FindPool(const char* poolName) {
    const Ref<GopManager> pools = GopManager::Instance();
    return pools ? pools->TryGet(poolName) : nullptr;
}

} // namespace

Ref<SceneObject> TakeFromPool(const char* poolName, const std::string& assetName, const Ref<Transform>& parent) {
    const Ref<SceneObjectPool> pool = FindPool(poolName);
    const Ref<SceneObject> copy = pool ? pool->Get(assetName) : nullptr;
    if (!copy) return nullptr;
    EngineExtension::SetParentOEx(copy->transform(), parent);
    // Activation comes after parenting, so whatever starts with the copy already finds it under
    // its new parent.
    copy->SetActive(true);
    return copy;
}

void ReturnToPool(const char* poolName, const std::optional<std::string>& assetName, const Ref<Transform>& copy) {
    // During shutdown the copy is left alone, neither pooled nor discarded.
    if (!copy || Frame::isShuttingDown()) return;
    const Ref<SceneObjectPool> pool = Strings::IsNullOrEmpty(assetName) ? nullptr : FindPool(poolName);
    if (pool) {
        // An object whose destruction has begun refuses to move.
        copy->SetParent(pool->transform(), false);
        // The parent is read back to learn whether the move worked; if not, control falls through
        // to the discard.
        if (copy->parent() == pool->transform()) return pool->Release(copy->sceneObject(), *assetName);
    }
    AssetManagement::AssetUtility::Discard(copy->sceneObject());
}
