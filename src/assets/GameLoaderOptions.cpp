/*
 * Answers questions about assets and bundles from two sources. The XAssetManifest, which
 * InitLoaderOptions loads from an archive, gives names, dependencies and CRCs; the file lists in
 * XAssetsFiles give sizes, MD5s and whether a bundle is built in. While the manifest is null, the
 * name, dependency and CRC lookups give empty or zero answers. The constructor reads the run modes
 * and may replace the download addresses, so those hold from the start.
 */
#include "assets/GameLoaderOptions.h"

#include "assets/AssetManifest.h"
#include "assets/AssetsRecord.h"
#include "assets/XAssetManifest.h"
#include "assets/XAssetsFiles.h"
#include "core/AssetDefine.h"
#include "core/RunModes.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "engine/base/Encoding.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/host/Application.h"
#include "engine/scene/Frame.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr int kDownloadsAtOnce = 2;
constexpr int kNoLimit = -1;

// Makes a new list on each call, so the reset at shutdown also undoes changes made to the contents
// of the old one.
Ref<List<std::string>> FontBundles() {
    return New<List<std::string>>(std::vector<std::string>{"01/gui/fonts.asset", "01/gui/fonts2.asset"});
}

// These statics can be changed from outside, so they go back to their starting values and no
// change outlasts the game.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    GameLoaderOptions::dontUnloadList = FontBundles();
    GameLoaderOptions::MAX_DOWNLAOD_NUM = kDownloadsAtOnce;
    GameLoaderOptions::MAX_ABLOADER_NUM = kNoLimit;
});

// The list must not be empty, which the constructor checks. The addresses A, B, C give the main
// address A and the spares B and C. In a debug build both spares are A, so the spare count is the
// same but every try goes to the first server.
void UseAddresses(const std::vector<std::string>& addresses) {
    AssetDefine::RemoteDownloadUrl = addresses.front();
    AssetDefine::RemoteSpareUrls->Clear();
    for (size_t index = 1; index < addresses.size(); ++index)
        AssetDefine::RemoteSpareUrls->Add(addresses[Application::isDebugBuild() ? 0 : index]);
}

// A downloaded manifest takes precedence over the one that came with the build.
std::string ManifestPath() {
    const std::string downloaded = AssetDefine::ExternalSDCardsPath() + AssetDefine::AssetManifestName;
    return Files::Exists(downloaded) ? downloaded : AssetDefine::BuildinAssetPath() + AssetDefine::AssetManifestName;
}

// A missing list and an unknown bundle both give null, so callers need only one test.
Ref<XAssetsFiles::FileStruct> EntryOf(const Ref<XAssetsFiles>& list, const std::string& bundleName) {
    Ref<XAssetsFiles::FileStruct> entry;
    if (list) list->allFilesMap()->TryGetValue(bundleName, entry);
    return entry;
}

} // namespace

Ref<List<std::string>> GameLoaderOptions::dontUnloadList = FontBundles();
int GameLoaderOptions::MAX_DOWNLAOD_NUM = kDownloadsAtOnce;
int GameLoaderOptions::MAX_ABLOADER_NUM = kNoLimit;

GameLoaderOptions::GameLoaderOptions()
    : m_AssetBundleMode(RunModes::assetBundleMode || RunModes::assetBundleModeLocalCode),
      m_AssetRecordMode(RunModes::assetRecordMode) {
    XLogger::INFO_Format("GameLoaderOptions::ctor() m_AssetBundleMode={0}", m_AssetBundleMode);
    const Ref<XConfig> config = XConfig::defaultConfig();
    // Otherwise the addresses that AssetDefine already holds are left alone.
    if (config && !config->isGetUrlByPHP() && !config->testDownloadUrls().empty())
        UseAddresses(config->testDownloadUrls());
    XLogger::INFO_Format("GameLoaderOptions::() AssetDefine.RemoteUrl: {0}", AssetDefine::RemoteDownloadUrl);
}

// Runs over several frames. Opening the archive fills initProgress up to 0.5 and loading the
// manifest up to 0.95; a load that is half done shows 0.725. It reaches 1 only at the end.
Routine GameLoaderOptions::InitLoaderOptions() {
    const std::string path = ManifestPath();
    const Ref<ArchiveRequest> opening = Archive::OpenFileAsync(path);
    while (!opening->isDone()) {
        initProgress = 0.5f * opening->progress();
        co_await NextFrame();
    }
    initProgress = 0.5f;

    const Ref<Archive> archive = opening->archive();
    if (!archive) {
        XLogger::INFO_Format("GameLoaderOptions::ctor() manifestBundle is null path={0} ", path);
        // Progress is completed here too, so that whoever waits for 1 is not stuck when there is
        // no archive. m_XAssetManifest is left as it was.
        initProgress = 1;
        co_return;
    }

    const std::vector<std::string> names = archive->GetAssetNames();
    // The manifest is taken to be the first asset in the archive, whatever its name.
    const Ref<AssetRequest> loading = archive->LoadAsync<XAssetManifest>(names.empty() ? "" : names.front());
    while (!loading->isDone()) {
        initProgress = 0.5f + 0.45f * loading->progress();
        co_await NextFrame();
    }
    m_XAssetManifest = loading->asset().As<XAssetManifest>();
    archive->Unload(false);
    initProgress = 1;
}

std::string GameLoaderOptions::GetAssetBundleName(const std::string& assetName) {
    return m_XAssetManifest ? m_XAssetManifest->GetAssetBundleNameAtAssetName(assetName) : "";
}

std::vector<std::string> GameLoaderOptions::GetAssetBundleDependence(const std::string& bundleName) {
    if (!m_XAssetManifest) return {};
    return m_XAssetManifest->GetAllDependencies(bundleName);
}

int64_t GameLoaderOptions::GetAssetBundleByteSize(const std::string& bundleName) {
    const auto entry = EntryOf(XAssetsFiles::s_CurrentAssets, bundleName);
    return entry ? entry->size : 0;
}

std::string GameLoaderOptions::GetAssetPathAtName(const std::string& assetName) {
    // An asset from a bundle is addressed by its own name. For an editor load, or without an
    // XAssetManifest, the path comes from m_AssetManifest.
    if (m_XAssetManifest && !IsEditorLoad(assetName)) return assetName;
    return m_AssetManifest ? m_AssetManifest->GetAssetPath(assetName) : "";
}

uint32_t GameLoaderOptions::GetAssetBundleCrc(const std::string& bundleName) {
    return m_XAssetManifest ? m_XAssetManifest->GetAssetBundleCrc(bundleName) : 0;
}

std::string GameLoaderOptions::GetAssetBundleMd5(const std::string& bundleName) {
    const auto entry = EntryOf(XAssetsFiles::s_CurrentAssets, bundleName);
    return entry ? entry->md5 : "";
}

// Needs the flag in both lists and equal MD5s. A bundle that shipped with MD5 "a1" and is now
// listed with "b2" no longer counts as built in, since the shipped copy is outdated.
bool GameLoaderOptions::GetAssetBundleIsBuildin(const std::string& bundleName) {
    const auto current = EntryOf(XAssetsFiles::s_CurrentAssets, bundleName);
    const auto builtIn = EntryOf(XAssetsFiles::s_BuildingtAssets, bundleName);
    return current && builtIn && current->Has(XAssetsFiles::BUILDING) && builtIn->Has(XAssetsFiles::BUILDING) &&
           current->md5 == builtIn->md5;
}

std::string GameLoaderOptions::GetAssetDownloadUrl(const std::string& bundleName, int index) {
    const auto base =
        BaseAddress(index, "GameLoaderOptions::GetAssetDownloadUrl. AssetDefine.RemoteSpareUrls.Count:{0} index:{1}");
    return base ? Url::Join(*base, bundleName) : "";
}

std::string GameLoaderOptions::GetAssetDownloadSavePath(const std::string& bundleName) {
    return AssetDefine::ExternalSDCardsPath() + "/" + bundleName;
}

// In bundle mode this is false for every asset, so ContainsAsset then depends on the
// XAssetManifest alone.
bool GameLoaderOptions::IsEditorLoad(const std::string& assetName) {
    return !m_AssetBundleMode && m_AssetManifest && m_AssetManifest->ContainsAsset(assetName);
}

bool GameLoaderOptions::ContainsAsset(const std::string& assetName) {
    return IsEditorLoad(assetName) || (m_XAssetManifest && m_XAssetManifest->ContainsAsset(assetName));
}

void GameLoaderOptions::RecordAsset(const std::string& assetName) {
    if (!m_AssetRecordMode) return;
    // Created with the first name, so without record mode no record is made here.
    if (!AssetsRecord::s_CurrentRecord) AssetsRecord::s_CurrentRecord = New<AssetsRecord>();
    AssetsRecord::s_CurrentRecord->Record(assetName);
}
