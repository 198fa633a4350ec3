/*
 * Waits for one asset load and hands its loader to a callback. An empty or unknown path starts no
 * load and counts as done. The owner polls CheckDone until it returns true and then stops, since a
 * further call would report again.
 */
#include "mapfight/MapftLoadWait.h"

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
    if (onComplete) {
        // Gives the callback a loader object to examine instead of null.
        loader = New<AssetManagement::AssetInternalLoader>(NonExiste, Engine::Reflect::ClassOf<Engine::SceneObject>());
        onComplete(loader);
    }
    return true;
}

} // namespace RUdar::Scene
