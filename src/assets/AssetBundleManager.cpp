/*
 * Keeps bundles by name in three tables: loaders at work, loaded records and load errors.
 * LoadAssetBundle registers a root and queues loaders for it and its dependencies; OnUpdate steps
 * the first of them and moves each finished one to the records or the errors; OnLateUpdate looks
 * for a record that nothing holds and lets it go. A root holds its dependencies both by their
 * reference counts and by the reverse map, and unloading it has to take back both. Callers ask
 * GetTryXAssetBundle again until it gives a record or an error.
 */
#include "assets/AssetBundleManager.h"

#include "assets/AssetBundleLoader.h"
#include "assets/AssetCache.h"
#include "assets/AssetManager.h"
#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/content/Archive.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

namespace {

GameStatic<Ref<AssetBundleManager>> s_Instance;

// These statics belong to the class and not to an instance, so handlers left in the events would
// otherwise outlive the game.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    AssetBundleManager::testlog = true;
    AssetBundleManager::onLoadComplete.Clear();
    AssetBundleManager::onUnLoadComplete.Clear();
});

std::string LogPath() {
    return AssetDefine::ExternalSDCardsPath() + AssetBundleManager::logsPath;
}

} // namespace

bool AssetBundleManager::testlog = true;
Event<void(Ref<XAssetBundle>)> AssetBundleManager::onLoadComplete;
Event<void(Ref<XAssetBundle>)> AssetBundleManager::onUnLoadComplete;

Ref<AssetBundleManager> AssetBundleManager::Instance() {
    return *s_Instance;
}

void AssetBundleManager::OnCreate() {
    *s_Instance = this;
    if (testlog) XLogger::TryClearRecordLog(LogPath());
}

void AssetBundleManager::AppendToLog(const std::string& line) {
    XLogger::TryRecordLog(LogPath(), line, "LOG ");
}

int AssetBundleManager::MaxLoadCount() const {
    return AssetManager::Options()->GetAssetBundleLoadMaxNum();
}

// The list is asked for once per bundle and then kept. Empty names are dropped here, so the loops
// over dependencies need no check of their own.
const std::vector<std::string>& AssetBundleManager::GetDependence(const std::string& bundleName) {
    if (const auto* known = m_Dependence.Find(bundleName)) return *known;
    std::vector<std::string> names = AssetManager::Options()->GetAssetBundleDependence(bundleName);
    std::erase(names, "");
    return m_Dependence[bundleName] = std::move(names);
}

// An empty name gives an empty list, which is how the sums and texts below come out as zero or
// blank for it.
std::vector<std::string> AssetBundleManager::Family(const std::string& bundleName, bool withDependencies) {
    if (bundleName.empty()) return {};
    std::vector<std::string> names{bundleName};
    if (withDependencies) std::ranges::copy(GetDependence(bundleName), std::back_inserter(names));
    return names;
}

Ref<XAssetBundle> AssetBundleManager::FindBundle(const std::string& bundleName) const {
    const Ref<XAssetBundle>* bundle = m_XAssetBundleMap->Find(bundleName);
    return bundle ? *bundle : nullptr;
}

Ref<AssetBundleLoader> AssetBundleManager::FindLoader(const std::string& bundleName) const {
    const Ref<AssetBundleLoader>* loader = m_AssetLoading->Find(bundleName);
    return loader ? *loader : nullptr;
}

bool AssetBundleManager::IsLoadedOrFailed(const std::string& bundleName) const {
    return m_XAssetBundleMap->ContainsKey(bundleName) || m_Error->ContainsKey(bundleName);
}

void AssetBundleManager::LoadAssetBundle(const std::string& bundleName) {
    if (bundleName.empty()) return;
    AddRoot(bundleName);
    if (m_XAssetBundleMap->ContainsKey(bundleName)) {
        // The bundle itself is there, but a dependency may have been unloaded since. Only those
        // that are missing altogether are requested and counted again.
        for (const std::string& dependency : GetDependence(bundleName))
            if (!FindLoader(dependency) && !IsLoadedOrFailed(dependency))
                LoadAssetBundleInternal(dependency, bundleName);
    } else if (LoadAssetBundleInternal(bundleName, bundleName)) {
        // Reached only when a new loader was made. Asking again for a bundle that is still loading
        // therefore does not raise the counts of its dependencies a second time.
        for (const std::string& dependency : GetDependence(bundleName)) LoadAssetBundleInternal(dependency, bundleName);
    }
}

// A root is entered once, however often it is requested, so a single RemoveRoot undoes it. The
// reverse map then lists it under each of its dependencies.
void AssetBundleManager::AddRoot(const std::string& bundleName) {
    if (m_LoadRootBundleNames->Contains(bundleName)) return;
    m_LoadRootBundleNames->Add(bundleName);
    for (const std::string& dependency : GetDependence(bundleName)) {
        Ref<Names>& roots = (*m_LoadReverseRefMap)[dependency];
        if (!roots) roots = New<Names>();
        if (!roots->Contains(bundleName)) roots->Add(bundleName);
    }
}

void AssetBundleManager::RemoveRoot(const std::string& bundleName) {
    m_LoadRootBundleNames->Remove(bundleName);
    for (const std::string& dependency : GetDependence(bundleName)) {
        const Ref<Names>* roots = m_LoadReverseRefMap->Find(dependency);
        // The entry goes with its last root, because IsHeld only asks whether the key exists: an
        // empty list left behind would hold the dependency for good.
        if (roots && (*roots)->Remove(bundleName) && (*roots)->Count() == 0) m_LoadReverseRefMap->Remove(dependency);
    }
}

// A root is passed as its own parent and adds nothing to its count; a dependency adds one. Loading
// "a", which needs "b", leaves "a" at 0 and "b" at 1.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& bundleName, const std::string& parent) {
    const bool isDependency = bundleName != parent;
    const int count = (*m_XAssetBundleRefCountMap)[bundleName] += isDependency ? 1 : 0;
    if (const Ref<XAssetBundle> bundle = FindBundle(bundleName)) {
        if (!bundle->Bundle)
            Log::Warning(
                "AssetBundleManager::LoadAssetBundleInternal m_XAssetBundleMap Bundle is null assetBundleName:{0}",
                bundleName);
        // Somebody wants the bundle again, so an unload that was already scheduled is called off.
        bundle->BeginDestoryTime = XAssetBundle::kUnscheduled;
        return false;
    }

    WriteLog(isDependency ? "              Load:{0} {1}" : "Load:{0} {1}", bundleName, count);
    // A failed bundle gets no new loader until its error has been removed by UnloadScene or
    // UnloadAllAssetBundle.
    if (FindLoader(bundleName) || m_Error->ContainsKey(bundleName)) return false;
    m_AssetLoading->Add(bundleName, New<AssetBundleLoader>(bundleName));
    // Sorting waits for the next OnUpdate, so many requests in one frame cost a single sort.
    m_SrotTag = true;
    return true;
}

// Null with an empty error means that the bundle or a dependency is still loading, or that the
// bundle was never requested. The unload is called off even while dependencies are not ready.
Ref<XAssetBundle> AssetBundleManager::GetTryXAssetBundle(const std::string& bundleName, std::string& error) {
    const Ref<XAssetBundle> bundle = FindBundle(bundleName);
    if (bundle) bundle->BeginDestoryTime = XAssetBundle::kUnscheduled;
    return ExamineAssetBundle(bundleName, error) ? bundle : nullptr;
}

// A name that was never requested passes too, since only loaders and errors are looked at and not
// the loaded records.
bool AssetBundleManager::ExamineAssetBundle(const std::string& bundleName, std::string& error) {
    error.clear();
    if (bundleName.empty() || FindLoader(bundleName) || m_Error->TryGetValue(bundleName, error)) return false;
    for (const std::string& dependency : GetDependence(bundleName)) {
        if (FindLoader(dependency)) return false;
        if (const std::string* reason = m_Error->Find(dependency)) {
            error = Format("dependence load error: {0}  des={1}", dependency, *reason);
            return false;
        }
    }
    return true;
}

void AssetBundleManager::OnUpdate() {
    if (m_AssetLoading->Count() == 0) return;
    if (std::exchange(m_SrotTag, false)) SortLoaders();

    const int limit = MaxLoadCount();
    // A limit of zero or less lets all loaders run. With a limit of 5 and 12 loaders, the first 5
    // are stepped and the others wait without having chosen a source.
    const int count = limit > 0 ? std::min(limit, m_AssetLoading->Count()) : m_AssetLoading->Count();
    std::vector<std::string> finished;
    for (int index = 0; index < count; ++index) {
        const Ref<AssetBundleLoader> loader = m_AssetLoading->GetValue(index);
        loader->Update();
        if (!loader->IsDone()) continue;
        // The loader is still listed while this raises onLoadComplete, so a handler that calls
        // GetTryXAssetBundle for this bundle gets null until the loop below has run.
        KeepResult(*loader);
        finished.push_back(m_AssetLoading->GetKey(index));
    }
    // Removed only now, as removing inside the loop would shift the entries that the index still
    // has to reach.
    for (const std::string& name : finished) m_AssetLoading->Remove(name);
}

// Highest first: started loads at 65535, then waiting ones at 512, then those at -1. Under a
// limit, a new interface bundle thus overtakes waiting loads but does not push out a started one.
void AssetBundleManager::SortLoaders() {
    m_AssetLoading->Sort([this](const std::string& x, const std::string& y) {
        return FindLoader(x)->priority() > FindLoader(y)->priority();
    });
}

void AssetBundleManager::KeepResult(const AssetBundleLoader& loader) {
    const std::string& name = loader.assetBundleName();
    // An archive decides between success and failure, not the error text.
    if (!loader.assetBundle()) return m_Error->Set(name, loader.Error());

    const Ref<XAssetBundle> bundle = New<XAssetBundle>();
    bundle->BundleName = name;
    bundle->Bundle = loader.assetBundle();
    bundle->LoadDoneFrame = Time::frameCount();
    // A root is not counted when it is requested, so a scene's bundle gets its one reference here.
    // Without it the bundle could be unloaded while the scene is in use; UnloadScene takes it
    // back.
    if (bundle->Bundle->holdsScenes()) ++(*m_XAssetBundleRefCountMap)[name];
    m_XAssetBundleMap->Set(name, bundle);
    // Raised after the record is in the map, so handlers can find it there.
    RaiseGuarded(this, "onLoadComplete", onLoadComplete, bundle);
}

// Being a root does not hold a bundle by itself. A root lasts through its raw references, a
// running asset load, a pin or a count, while its dependencies are also held by the reverse map.
bool AssetBundleManager::IsHeld(const std::string& bundleName, const XAssetBundle& bundle) const {
    return bundle.RawReferenceCount > 0 || bundle.IsAssetLoading || bundle.DestoryTime == XAssetBundle::kPinned ||
           GetReferenceCount(bundleName) > 0 || m_LoadReverseRefMap->ContainsKey(bundleName);
}

void AssetBundleManager::CheckUnloadUnusedAssetBundle() {
    for (const auto& [name, bundle] : *m_XAssetBundleMap) {
        if (IsHeld(name, *bundle)) continue;
        // Nothing holds the bundle, yet no unload time is set. The cache looks at this one bundle
        // and the pass ends, so the check is spread over frames.
        if (bundle->BeginDestoryTime == XAssetBundle::kUnscheduled)
            return AssetCache::CheckAssetBundleRawObjectRef(*bundle);
        if (bundle->BeginDestoryTime > double(Time::time())) continue;
        WriteLog("UnLoad: {0}", name);
        // Returning at once also matters for the loop, since Release removes an entry from the map
        // being walked.
        return Release(name);
    }
}

void AssetBundleManager::UnloadScene(const std::string& bundleName) {
    if (bundleName.empty()) return;
    // UnloadAssetBundle comes first because it removes the root and lowers the counts; Release,
    // finding no root, then does not lower them again.
    if (FindBundle(bundleName)) {
        UnloadAssetBundle(bundleName);
        Release(bundleName);
    } else if (m_LoadRootBundleNames->Contains(bundleName)) {
        // A scene's bundle is counted only once it has loaded; its dependencies were counted when it was asked for.
        RemoveRoot(bundleName);
        for (const std::string& dependency : GetDependence(bundleName)) UnloadAssetBundleInternal(dependency);
    }
    // Otherwise a scene that failed once could never be loaded again.
    for (const std::string& name : Family(bundleName)) m_Error->Remove(name);
    // Dependencies left without a holder go at once instead of waiting for their turn in
    // OnLateUpdate.
    for (const std::string& dependency : GetDependence(bundleName))
        if (const Ref<XAssetBundle> bundle = FindBundle(dependency); bundle && !IsHeld(dependency, *bundle))
            Release(dependency);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName) {
    RemoveRoot(bundleName);
    // The count has been lowered even when the bundle is not loaded, but its dependencies are then
    // left as they are.
    if (!UnloadAssetBundleInternal(bundleName)) return;
    for (const std::string& dependency : GetDependence(bundleName)) UnloadAssetBundleInternal(dependency);
}

bool AssetBundleManager::UnloadAssetBundleInternal(const std::string& bundleName) {
    const int count = --(*m_XAssetBundleRefCountMap)[bundleName];
    const Ref<XAssetBundle> bundle = FindBundle(bundleName);
    if (!bundle) return false;
    // A dependency counted by two roots goes from 2 to 1 and stays; the second unload brings it to
    // 0 and schedules it. A root that was never counted goes from 0 to -1 and is scheduled as
    // well.
    if (count <= 0) bundle->ScheduleUnload(0);
    WriteLog("          UnloadAssetBundleInternal: {0} {1}", bundleName, count);
    return true;
}

// The name is taken by value because CheckUnloadUnusedAssetBundle passes the map's own key, which
// is destroyed when the entry is removed.
void AssetBundleManager::Release(std::string bundleName) {
    const Ref<XAssetBundle> bundle = FindBundle(bundleName);
    if (!bundle) return;
    // A bundle that is still a root gives back its hold on its dependencies here, or they would
    // stay loaded for good.
    if (m_LoadRootBundleNames->Contains(bundleName)) UnloadAssetBundle(bundleName);
    AssetCache::UnloadCacheByAssetBudnle(bundle);
    m_XAssetBundleMap->Remove(bundleName);
    RaiseGuarded(this, "onUnLoadComplete", onUnLoadComplete, bundle);
    // Comes last, because the cache and the handlers above still work with the record and its
    // archive.
    bundle->UnLoad(true);
}

int AssetBundleManager::GetReferenceCount(const std::string& bundleName) const {
    const int* count = m_XAssetBundleRefCountMap->Find(bundleName);
    return count ? *count : 0;
}

Ref<AssetBundleManager::AssetBundleLoadInfo> AssetBundleManager::GetAssetBundleLoadInfo(const std::string& bundleName) {
    // A reference into the map, so that assigning to it below fills the entry.
    Ref<AssetBundleLoadInfo>& info = (*m_XAssetBundleLoadInfos)[bundleName];
    if (!info) {
        info = New<AssetBundleLoadInfo>();
        info->assetBundleName = bundleName;
    }
    return info;
}

// A bundle that was never requested gives 0, the same as one still waiting for its turn.
float AssetBundleManager::GetAssetBundleProgress(const std::string& bundleName) const {
    if (IsLoadedOrFailed(bundleName)) return 1;
    const Ref<AssetBundleLoader> loader = FindLoader(bundleName);
    return loader ? loader->GetProgress() : 0;
}

float AssetBundleManager::GetAssetBundleAllDependenceProgress(const std::string& bundleName) {
    const std::vector<std::string> names = Family(bundleName);
    float sum = 0;
    for (const std::string& name : names) sum += GetAssetBundleProgress(name);
    // Each bundle weighs the same, whatever its size: 1, 0.5 and 0 give 0.5. The check for no
    // names avoids a division by zero.
    return names.empty() ? 0 : Math::Clamp01(sum / float(names.size()));
}

int64_t AssetBundleManager::GetAssetBundleSize(const std::string& bundleName, bool withDependencies) {
    int64_t size = 0;
    for (const std::string& name : Family(bundleName, withDependencies))
        size += AssetManager::Options()->GetAssetBundleByteSize(name);
    return size;
}

int64_t AssetBundleManager::GetAssetBundleReceivedBytes(const std::string& bundleName, bool withDependencies) {
    int64_t received = 0;
    for (const std::string& name : Family(bundleName, withDependencies)) {
        // A failed bundle counts with its full size, so the sum can still reach
        // GetAssetBundleSize. One that loads from a local file adds nothing until it has finished.
        if (IsLoadedOrFailed(name))
            received += GetAssetBundleSize(name, false);
        else if (const Ref<AssetBundleLoader> loader = FindLoader(name))
            received += loader->GetDownloadReceivedBytes();
    }
    return received;
}

bool AssetBundleManager::IsDownloading(const std::string& bundleName, bool withDependencies) {
    return std::ranges::any_of(Family(bundleName, withDependencies), [this](const std::string& name) {
        const Ref<AssetBundleLoader> loader = FindLoader(name);
        // Stays true while the downloaded file is being opened, until the loader is removed.
        return loader && loader->isDownloaderType();
    });
}

std::string AssetBundleManager::GetDownloadInfoToString(const std::string& bundleName) {
    std::string text;
    for (const std::string& name : Family(bundleName))
        text += Format(IsDownloading(name, false) ? "{0}  <color=#00ff00>{1}</color>\n" : "{0}  {1}\n",
                       GetAssetBundleProgress(name), name);
    return text;
}

std::string AssetBundleManager::GetDownloadSizeInfoToString(const std::string& bundleName) {
    std::string text;
    for (const std::string& name : Family(bundleName)) {
        const bool downloading = IsDownloading(name, false);
        const int64_t size = GetAssetBundleSize(name, false);
        // Bundles that are not downloading show their full size as received, even those that were
        // never requested.
        const int64_t received = downloading ? GetAssetBundleReceivedBytes(name, false) : size;
        text += Format(downloading ? "{0} / {1}  <color=#00ff00>{2}</color>\n" : "{0} / {1}  {2}\n",
                       XUtility::FormatBytes(received), XUtility::FormatBytes(size), name);
    }
    return text;
}

} // namespace AssetManagement
