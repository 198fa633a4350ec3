/*
 * Gives callers static functions over the shared AssetManager, its options and the asset cache.
 * Loads end in LoadBundleAsset; the scene and preload variants then set flags on the handle it
 * returns. The download functions build on one list of bundles that are neither saved nor built
 * in. The unload timer has a single shared start time, which CheckUnloadTime reads and
 * ResetUnloadTime moves.
 */
#include "assets/AssetUtility.h"

#include "assets/AssetBundleDownloader.h"
#include "assets/AssetManager.h"
#include "assets/GameLoaderOptions.h"
#include "assets/GopManager.h"
#include "assets/XAssetManifest.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

namespace {

// The heading and the rows share this layout, so the columns line up. A negative width pads on the
// right: "Name" is followed by 46 spaces.
constexpr std::string_view kReportLine = "{0,-50},{1,-20},{2,-50},{3,-50},{4,-50}\n";

// The fourth column is computed from the saved file and stays blank when there is none; the fifth
// comes from the options, so a stale download shows as two different digests.
std::string ReportLine(const AssetManager& manager, const std::string& bundleName) {
    const std::string path = manager.GetAssetDownloadSavePath(bundleName);
    return Format(kReportLine, bundleName, manager.GetAssetBundleSize(bundleName),
                  manager.GetAssetBundleHash(bundleName), Files::Exists(path) ? XFileUtility::FileMd5(path) : "",
                  manager.GetAssetBundleMd5(bundleName));
}

} // namespace

Ref<AssetInternalLoader> AssetUtility::LoadAsset(const std::string& assetName, const Type& type) {
    return AssetManager::Instance()->LoadBundleAsset(assetName, type);
}

Ref<AssetInternalLoader> AssetUtility::LoadScene(const std::string& assetName, int loadSceneMode) {
    const Ref<AssetInternalLoader> loader = LoadAsset<Object>(assetName);
    if (!loader) return nullptr;
    // A new handle is still queued at this point and is first stepped in a later OnUpdate, so the
    // scene flags are in place before its first step.
    loader->isSceneLoad = true;
    loader->loadSceneMode = loadSceneMode;
    return loader;
}

Ref<AssetInternalLoader> AssetUtility::PreLoadAsset(const std::string& assetName, const Type* type) {
    const Ref<AssetInternalLoader> loader = LoadAsset(assetName, type ? *type : Reflect::ClassOf<Object>());
    // Has to follow LoadAsset, which clears the flag on each request.
    if (loader) loader->isPreLoad = true;
    return loader;
}

// The handles are not kept here; the manager holds them until they complete.
void AssetUtility::PreLoadAssetGroup(const std::string& assetNames) {
    for (const std::string& name : Strings::Split(assetNames, ',')) PreLoadAsset(name);
}

void AssetUtility::DestroyAsset(const Ref<Object>& object, float delay) {
    AssetCache::DestroyAsset(object, delay);
}

void AssetUtility::Discard(const Ref<Object>& object) {
    if (AssetCache::ContainsInstanceObject(object))
        DestroyAsset(object);
    else
        object->Destroy();
}

void AssetUtility::UnloadAllObjectPool(const std::optional<std::vector<std::string>>& keep) {
    GopManager::Instance()->ClearAll(keep);
}

// Gives false before Initialize, where GetAssetMD5 and the download queries need the options to be
// there.
bool AssetUtility::Contains(const std::string& assetName) {
    const Ref<AssetLoaderOptions> options = AssetManager::Options();
    return !assetName.empty() && options && options->ContainsAsset(assetName);
}

std::string AssetUtility::GetAssetMD5(const std::string& assetName) {
    const Ref<AssetLoaderOptions> options = AssetManager::Options();
    const std::string bundleName = options->GetAssetBundleName(assetName);
    return bundleName.empty() ? "" : options->GetAssetBundleMd5(bundleName);
}

std::vector<std::string> AssetUtility::GetNeedDownloadBundleNames(const std::string& assetName) {
    List<std::string> names;
    AssetManager::Instance()->GetNeedDownloadAssetBundleByAssetName(assetName, names);
    // The items are a member of the local list, so without the move they would be copied.
    return std::move(names.items);
}

int AssetUtility::GetNeedDownloadBundleCount(const std::string& assetName) {
    return int(GetNeedDownloadBundleNames(assetName).size());
}

// The number is that of the bundles requested, not of those that arrive. It is 0 when the asset is
// in no bundle or has all it needs.
int AssetUtility::DownloadAssetByAssetName(const std::string& assetName, int priority) {
    const std::vector<std::string> names = GetNeedDownloadBundleNames(assetName);
    for (const std::string& name : names) {
        const std::string md5 = AssetManager::Options()->GetAssetBundleMd5(name);
        AssetBundleDownloader::GetAssetBundle(name, "", md5, md5, 0, priority);
    }
    return int(names.size());
}

// Lists the own bundle and each dependency, whether or not it needs a download. The text is empty
// for an asset that is in no bundle.
std::string AssetUtility::GetAssetConcernInfo(const std::string& assetName) {
    const Ref<AssetManager> manager = AssetManager::Instance();
    const std::string bundleName = manager->GetAssetBundleName(assetName);
    if (bundleName.empty()) return {};
    std::string table =
        Format(kReportLine, "Name", "Size", "Hash", "L_md5", "S_md5") + ReportLine(*manager, bundleName);
    for (const std::string& name : manager->GetAssetBundleDependence(bundleName)) table += ReportLine(*manager, name);
    return table;
}

// A manifest that is not loaded gives none without a log entry. Other options or a malformed
// expression throw inside the block and are logged, and the count test at the end then turns the
// empty list into none.
Ref<List<std::string>> AssetUtility::FindAssets(const std::string& pattern) {
    const auto found = New<List<std::string>>();
    try {
        const auto options = AssetManager::Options().As<GameLoaderOptions>();
        if (!options) Fail("the loader options are not GameLoaderOptions");
        if (!options->xAssetManifest()) return nullptr;
        const Pattern expression(pattern);
        for (const auto& [name, bundleId] : *options->xAssetManifest()->assetsOrmBundles())
            if (expression.IsMatch(name)) found->Add(name);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("AssetUtility.FindAssets {0}", failure);
    }
    return found->Count() > 0 ? found : nullptr;
}

// Passing the test does not restart the timer: once due, it stays due until ResetUnloadTime is
// called.
bool AssetUtility::CheckUnloadTime(float seconds) {
    return Time::realtimeSinceStartup() - AssetManager::unloadtimetag >= seconds;
}

// At real time 100, a call with 30 sets the start to 70, so CheckUnloadTime(30) holds at once and
// CheckUnloadTime(40) from 110 on. With 0 the timer starts over. The start may be negative early
// in a run, which the subtraction allows.
void AssetUtility::ResetUnloadTime(float seconds) {
    AssetManager::unloadtimetag = Time::realtimeSinceStartup() - seconds;
}

void AssetUtility::UnloadUnusedCount() {
    AssetManager::Instance()->UnloadUnusedAssetsCount();
}

Routine AssetUtility::UnloadUnusedAssets(bool) {
    co_await NextFrame();
}

void AssetUtility::UnloadAllAssets() {
    AssetManager::Instance()->UnloadAllAssets();
}

void AssetUtility::UnloadAllAssets(float seconds) {
    if (CheckUnloadTime(seconds)) UnloadAllAssets();
}

} // namespace AssetManagement
