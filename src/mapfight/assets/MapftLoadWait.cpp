/*
 * Ties one asset load to a completion callback by polling. The constructor starts the load, and
 * each Drain pass reports the finished records and takes them off the list.
 */
#include "mapfight/assets/MapftLoadWait.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetManager.h"
#include "assets/AssetUtility.h"
#include "engine/scene/SceneObject.h"

namespace RUdar::Scene {

MapftLoadWait::MapftLoadWait(const std::string& assetName, const Engine::Type& type) : path(assetName) {
    if (!assetName.empty() && AssetManagement::AssetUtility::Contains(assetName))
        loader = AssetManagement::AssetManager::Instance()->LoadBundleAsset(assetName, type);
}

bool MapftLoadWait::isDone() const {
    return !loader || loader->IsDone();
}

void MapftLoadWait::CallFinish() {
    onComplete(loader);
}

bool MapftLoadWait::CheckDone() {
    if (loader) {
        if (!loader->IsDone()) return false;
        onComplete(loader);
        return true;
    }
    // No load was started, as for an empty or unknown name; the listener is still called, with a
    // loader made for NonExiste.
    if (onComplete) {
        loader = New<AssetManagement::AssetInternalLoader>(NonExiste, Engine::Reflect::ClassOf<Engine::SceneObject>());
        onComplete(loader);
    }
    return true;
}

// A finished record is found again by identity: its completion may have changed the list around it.
void MapftLoadWait::Drain(std::vector<Ref<MapftLoadWait>>& waits) {
    for (int index = 0; index < int(waits.size()); ++index) {
        // This reference keeps the record alive even if its completion removes it from the list.
        const Ref<MapftLoadWait> wait = waits[size_t(index)];
        if (!wait->CheckDone()) continue;
        const auto at = std::find(waits.begin(), waits.end(), wait);
        if (at == waits.end()) continue;
        // Erasing at or before the index moves the later records down one, so stepping back keeps
        // the next from being skipped.
        if (at - waits.begin() <= index) --index;
        waits.erase(at);
    }
}

} // namespace RUdar::Scene
