/*
 * Loads one asset or scene out of its bundle in steps: Update requests the bundle, waits until it
 * is ready, then starts an asynchronous load and watches it. An error at any stage ends the
 * handle. IsDone also does the closing work when it first sees the load ended, and RaiseComplete
 * tells the listeners. Results pass through AssetCache, which keeps the references. The download
 * figures rest on a list of missing bundles that is built at the first question.
 */
#include "assets/AssetInternalLoader.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetManager.h"
#include "assets/Stopwatch.h"
#include "core/XLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/content/Archive.h"
#include "engine/content/AssetName.h"
#include "engine/host/Application.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

AssetInternalLoader::AssetInternalLoader(std::string assetPath)
    : AssetInternalLoader(std::move(assetPath), Reflect::ClassOf<Object>()) {}

AssetInternalLoader::AssetInternalLoader(std::string assetPath, const Type& type)
    : m_AssetName(std::move(assetPath)), m_AssetType(&type), m_Stopwatch(Stopwatch::StartNew()) {
    // An error counts as done, so IsDone is true for such a handle before any step.
    if (m_AssetName == NonExist) m_Error = NonExist;
    // Lets sizes and progress be asked before the first step; RequestBundle looks the name up
    // again.
    if (const auto options = AssetManager::Options()) m_AssetBundleName = options->GetAssetBundleName(m_AssetName);
}

Ref<AssetInternalLoader> AssetInternalLoader::Get(const std::string& assetName, const Type& type) {
    return AssetManager::Instance()->LoadBundleAsset(assetName, type);
}

void AssetInternalLoader::Update() {
    // A handle that is stepped after its end drops the list of missing bundles, and a later
    // question builds a new one.
    if (m_IsDone) m_DownloadFiles = nullptr;
    if (m_AsyncOperation) {
        m_IsDone = m_AsyncOperation->isDone();
        // A preloaded asset goes into the cache here, without anyone having to take it from the
        // handle. Preloaded scenes do not come this way, as they start no operation.
        if (m_IsDone && isPreLoad) Register(false);
        return;
    }
    if (m_IsDone) return;
    // Happens once, guarded by the flag that RequestBundle sets. If no bundle name is found, the
    // error it leaves ends the handle in this same step.
    if (!m_ABLoading) RequestBundle();
    if (!m_Error.empty()) {
        m_IsDone = true;
        return;
    }

    AwaitBundle();
    // Still waiting, or failed: an error left by AwaitBundle is picked up by the test above in the
    // next step.
    if (!m_XAssetBundle) return;
    if (m_XAssetBundle->Bundle && m_XAssetBundle->Bundle->holdsScenes())
        BeginSceneLoad();
    else
        BeginAssetLoad();
    // RecordLoadTimes measures from here, so the wait for the bundle is not part of the asset's
    // own load time.
    startloadTime = Time::realtimeSinceStartup();
}

void AssetInternalLoader::AwaitBundle() {
    const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
    m_XAssetBundle = bundles->GetTryXAssetBundle(m_AssetBundleName, m_Error);
    // Neither loading, failed nor loaded: it was released, or its error forgotten, before this handle saw it.
    if (!m_XAssetBundle && bundles->ExamineAssetBundle(m_AssetBundleName, m_Error))
        bundles->LoadAssetBundle(m_AssetBundleName);
}

void AssetInternalLoader::RequestBundle() {
    m_LastDownloadSize = 0;
    m_ABLoading = true;
    m_AssetBundleName = AssetManager::Instance()->GetAssetBundleName(m_AssetName);
    AssetBundleManager::WriteLog("LoadAsset:{0}", m_AssetName);
    if (!m_AssetBundleName.empty()) return AssetBundleManager::Instance()->LoadAssetBundle(m_AssetBundleName);

    m_Error = Format("AssetInternalLoader::Update  m_AssetBundleName IsNullOrEmpty {0}", m_AssetName);
    if (Application::isDebugBuild())
        XLogger::WARNING_Format("<color=red>AssetInternalLoader::Update  m_AssetBundleName IsNullOrEmpty "
                                "<color=yellow>{0}</color>  资源没有! </color>",
                                m_AssetName);
}

void AssetInternalLoader::BeginSceneLoad() {
    const std::vector<std::string> scenes = m_XAssetBundle->Bundle->GetSceneNames();
    // A scene's archive opens its scene whatever is asked of it; anything else would end with neither asset nor error.
    if (std::ranges::none_of(scenes, [&](const std::string& scene) { return NamesScene(scene); })) {
        m_Error = Format("XAssetBundle {0} opens only its scene {1}, not name={2}", m_AssetBundleName, scenes.front(),
                         m_AssetName);
        Log::Error("{0}", m_Error);
        return;
    }
    // The bundle is ready, which is all a preload wants. With no operation to ask, IsDone answers
    // from this flag.
    if (isPreLoad) {
        m_IsDone = true;
        return;
    }
    Archive& archive = *m_XAssetBundle->Bundle;
    // Any value other than 0 adds to the open scenes, not just 1.
    const SceneLoadMode mode = loadSceneMode == 0 ? SceneLoadMode::Single : SceneLoadMode::Additive;
    m_XAssetBundle->IsAssetLoading = true;
    m_AsyncOperation = archive.LoadSceneAsync(scenes.front(), mode);
}

/// As the archive looks names up: in any case, and with or without the extension.
bool AssetInternalLoader::NamesScene(const std::string& scene) const {
    // For a scene "Main.scene", the name "main.scene" matches as a whole and "main" matches by the
    // stem.
    return AssetName::Same(scene, m_AssetName) || AssetName::Same(AssetName::Stem(scene), m_AssetName);
}

void AssetInternalLoader::BeginAssetLoad() {
    const Ref<Archive>& archive = m_XAssetBundle->Bundle;
    // Catches a missing asset with an error that names it; otherwise the load could end with
    // neither. A wrong type is not noticed here.
    if (!archive || !archive->Contains(m_AssetName)) {
        m_Error = Format("XAssetBundle Contains false name={0}", m_AssetName);
        return;
    }
    // Stays set until IsDone first sees the operation ended.
    m_XAssetBundle->IsAssetLoading = true;
    m_AsyncOperation = archive->LoadAsync(m_AssetName, *m_AssetType);
}

bool AssetInternalLoader::IsDone() {
    // The order matters: an error wins over a running operation, and m_IsDone decides only where
    // no operation was started.
    if (!m_Error.empty()) return true;
    if (!m_AsyncOperation) return m_IsDone;
    if (!m_AsyncOperation->isDone()) return false;
    // Only once: a handle that is kept and asked again must not unmark a later load out of the same bundle.
    if (!std::exchange(m_LoadEndSeen, true)) {
        // The bundle is known to be there, since an operation is started only after it was found.
        m_XAssetBundle->IsAssetLoading = false;
        RecordLoadTimes();
    }
    return true;
}

void AssetInternalLoader::RaiseComplete(const Object* subject) {
    // While this is set, WhenLoaded records its listeners here as well as in onComplete. Suppose a
    // listener adds B through WhenLoaded and C directly: both land in the emptied onComplete, but
    // only B is in this record, so the loop removes C and B waits for the next raise.
    m_LateListeners.emplace();
    // The event is emptied before it is raised, so listeners that are added meanwhile are not
    // mixed with those being called.
    RaiseGuarded(subject, "onComplete", std::exchange(onComplete, CompletionEvent()), this);
    for (const CallbackBase& listener : onComplete.ListenersErased())
        if (!m_LateListeners->ContainsErased(listener)) onComplete.RemoveErased(listener);
    m_LateListeners.reset();
}

void AssetInternalLoader::RecordLoadTimes() {
    const auto info = AssetManager::Instance()->GetProfilerInfo(m_AssetName);
    // The first measured load is kept; later loads of the same asset do not overwrite its times.
    if (info->loadTime > 0) return;
    const auto bundleInfo = AssetBundleManager::Instance()->GetAssetBundleLoadInfo(m_AssetBundleName);
    info->loadTime = Time::realtimeSinceStartup() - startloadTime;
    info->abloadTime = bundleInfo->loadTime;
    info->downloadTime = bundleInfo->downloadTime;
}

float AssetInternalLoader::GetProgress() {
    // This question may be the first to see the load end, and then it also clears the bundle's
    // mark and records the times.
    if (IsDone()) return 1;
    const float bundles = AssetBundleManager::Instance()->GetAssetBundleAllDependenceProgress(m_AssetBundleName);
    // Bundles at 0.4 with no load begun give 0.2; bundles at 1 with the asset at 0.5 give 0.75.
    return Math::Clamp01((bundles + (m_AsyncOperation ? m_AsyncOperation->progress() : 0)) * 0.5f);
}

Ref<Object> AssetInternalLoader::GetRawObject() const {
    // The cached object comes first, so that all users share one. A scene's operation is no
    // AssetRequest, so the cast below yields nothing for it.
    if (Ref<Object> cached = AssetCache::GetCacheRawObject(m_AssetName)) return cached;
    const Ref<AssetRequest> request = m_AsyncOperation.As<AssetRequest>();
    return request && request->asset() ? request->asset() : nullptr;
}

Ref<Object> AssetInternalLoader::Register(bool withReference) {
    const Ref<Object> raw = GetRawObject();
    // Without an asset the cache is not touched, so no reference is counted and there is none to
    // give back.
    if (!raw) return nullptr;
    return withReference ? AssetCache::AddRawObject(m_XAssetBundle, raw, m_AssetName)
                         : AssetCache::AddRawObjectNotRef(m_XAssetBundle, raw, m_AssetName);
}

Ref<Object> AssetInternalLoader::Instantiate(const Ref<Transform>& parent) {
    // Keeps the handle alive through the call, in case code that runs during the creation drops
    // the last other reference.
    const Ref<AssetInternalLoader> self = this;
    const Ref<Object> raw = GetRawObject();
    if (!raw) return nullptr;
    const double start = Time::preciseRealtime();
    const Ref<Object> result = AssetCache::InstantiateObject(m_XAssetBundle, raw, m_AssetName, parent);
    const auto info = AssetManager::Instance()->GetProfilerInfo(m_AssetName);
    // Keeps the time of the first creation that took measurable time.
    if (info->createTime <= 0) info->createTime = float(Time::preciseRealtime() - start);
    return result;
}

bool AssetInternalLoader::IsDownloading() {
    if (!m_ABLoading || m_AssetBundleName.empty()) return false;
    // Once true, the answer stays true after the transfers end, and the manager is no longer
    // asked.
    m_IsDownload = m_IsDownload || AssetBundleManager::Instance()->IsDownloading(m_AssetBundleName, true);
    return m_IsDownload;
}

Ref<List<std::string>> AssetInternalLoader::downloadFiles() {
    if (!m_DownloadFiles) {
        m_DownloadFiles = New<List<std::string>>();
        AssetManager::Instance()->GetNeedDownloadAssetBundle(m_AssetBundleName, *m_DownloadFiles);
    }
    return m_DownloadFiles;
}

int AssetInternalLoader::GetNeedDownloadFileCount() {
    return downloadFiles()->Count();
}

int AssetInternalLoader::GetDownloadReceivedFileCount() {
    // The list itself does not shrink: with five bundles missing at first and two now present,
    // this gives 2 while GetNeedDownloadFileCount stays at 5.
    const auto arrived = [](const auto& name) { return !AssetManager::Instance()->IsNeedDownloadAssetBundle(name); };
    return int(std::ranges::count_if(downloadFiles()->items, arrived));
}

int64_t AssetInternalLoader::GetTotalBytes() {
    // Negative means not yet asked, so a size of 0 is remembered too.
    if (m_TotalByteSize < 0)
        m_TotalByteSize = AssetBundleManager::Instance()->GetAssetBundleSize(m_AssetBundleName, true);
    return m_TotalByteSize;
}

int64_t AssetInternalLoader::GetDownloadTotalBytesSize() {
    if (m_TotalDownloadByteSize < 0) {
        int64_t total = 0;
        // The bundles are listed one by one, so each is asked for its own size; including
        // dependencies could count shared ones repeatedly.
        for (const std::string& name : *downloadFiles())
            total += AssetBundleManager::Instance()->GetAssetBundleSize(name, false);
        m_TotalDownloadByteSize = total;
    }
    return m_TotalDownloadByteSize;
}

int64_t AssetInternalLoader::GetDownloadReceivedBytesSize() {
    int64_t received = 0;
    for (const std::string& name : *downloadFiles())
        received += AssetBundleManager::Instance()->GetAssetBundleReceivedBytes(name, false);
    // If a transfer had 800 bytes and starts over at 300, the answer stays 800 until the new sum
    // passes it.
    m_LastDownloadSize = std::max(m_LastDownloadSize, received);
    return m_LastDownloadSize;
}

std::string AssetInternalLoader::GetCurDownloadFile() {
    // Several may be in transfer at once; the first in list order is given, and an empty name when
    // there is none.
    for (const std::string& name : *downloadFiles())
        if (AssetBundleManager::Instance()->IsDownloading(name, false)) return name;
    return {};
}

int64_t AssetInternalLoader::GetSecondByte() {
    // The watch has run since construction: 3000 bytes after 6 seconds give 500 per second, even
    // if the first 2 seconds were spent waiting.
    return m_Stopwatch->PerSecond(GetDownloadReceivedBytesSize());
}

std::string AssetInternalLoader::GetDownLoaderInfo() {
    return AssetBundleManager::Instance()->GetDownloadInfoToString(m_AssetBundleName);
}

std::string AssetInternalLoader::GetDownLoaderSizeInfo() {
    return AssetBundleManager::Instance()->GetDownloadSizeInfoToString(m_AssetBundleName);
}

void WhenLoaded(const Ref<AssetInternalLoader>& loader, const Callback<void(Ref<AssetInternalLoader>)>& listener) {
    if (!loader) return;
    loader->onComplete.Add(listener);
    // Without this second entry, RaiseComplete would remove the listener from onComplete along
    // with those added directly.
    if (loader->m_LateListeners) loader->m_LateListeners->Add(listener);
}

} // namespace AssetManagement
