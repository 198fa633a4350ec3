#pragma once

#include "assets/AssetInternalLoader.h"
#include "engine/scene/Routine.h"

#include <optional>

namespace AssetManagement {

/// The front of the asset system, for scripts and for the rest of the client. docs/assets.md shows the protocol.
class AssetUtility {
public:
    /// These three give none for an empty name and before the manifest is loaded. A name that the manifest lacks gives
    /// a handle that fails at its first step.
    static Ref<AssetInternalLoader> LoadAsset(const std::string& assetName, const Engine::Type& type);
    /// Opens the first scene of the asset's bundle: mode 0 replaces the open scenes, 1 adds to them.
    static Ref<AssetInternalLoader> LoadScene(const std::string& assetName, int loadSceneMode = 0);
    /// Caches the asset without a reference.
    static Ref<AssetInternalLoader> PreLoadAsset(const std::string& assetName, const Engine::Type* type = nullptr);
    template <class T> static Ref<AssetInternalLoader> LoadAsset(const std::string& assetName) {
        return LoadAsset(assetName, Engine::Reflect::ClassOf<T>());
    }
    /// The names are separated by commas.
    static void PreLoadAssetGroup(const std::string& assetNames);

    /// Gives back what a handle or the cache handed out.
    static void DestroyAsset(const Ref<Engine::Object>& object, float delay = 0);
    /// Destroys the object, through DestroyAsset when it is a copy that the asset system handed out.
    HOST_ONLY static void Discard(const Ref<Engine::Object>& object);
    /// Empties every scene-object pool but the named ones.
    static void UnloadAllObjectPool(const std::optional<std::vector<std::string>>& keep = std::nullopt);

    static bool Contains(const std::string& assetName);
    static bool ContainsLocal(const std::string& /*assetName*/) { return true; }
    /// Of the asset's bundle, by the file list in force.
    static std::string GetAssetMD5(const std::string& assetName);

    /// The bundles that must be downloaded before the asset can load, its own first.
    static std::vector<std::string> GetNeedDownloadBundleNames(const std::string& assetName);
    static int GetNeedDownloadBundleCount(const std::string& assetName);
    /// Queues those downloads and gives their number.
    static int DownloadAssetByAssetName(const std::string& assetName, int priority);

    /// A text table of the asset's bundles, with their sizes and their local and listed digests.
    static std::string GetAssetConcernInfo(const std::string& assetName);
    /// The asset names in which the regular expression finds a match; none when there are none. Failures are logged.
    static Ref<Engine::List<std::string>> FindAssets(const std::string& pattern);

    /// Whether that many real seconds have passed on the unload timer.
    static bool CheckUnloadTime(float seconds);
    /// Makes the timer read `seconds`.
    static void ResetUnloadTime(float seconds);
    /// Counts one in a statistic.
    static void UnloadUnusedCount();

    /// These unload nothing, since bundles leave by themselves. The routine takes one frame.
    static void UnloadAsset(const std::string& /*assetName*/) {}
    static Engine::Routine UnloadUnusedAssets(bool force = false);
    static void UnloadAllAssets();
    static void UnloadAllAssets(float seconds);
};

} // namespace AssetManagement
