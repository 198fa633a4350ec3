/*
 * Turns asset names into load handles and carries those handles to completion, one step a frame.
 * LoadBundleAsset asks the options for a name's path, then shares the handle already known under
 * that path or queues a new one. OnUpdate moves the queue into the in-flight map, steps the
 * handles there and completes the finished ones in a second pass. Loads and bundle queries go
 * through the options, so Initialize has to come first. Bundle events from the bundle manager feed
 * the log and the unload counter.
 */
#include "assets/AssetManager.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetDownloadManager.h"
#include "core/AssetDefine.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"

namespace AssetManagement {

using namespace Engine;

namespace {

// Serves both as the starting value of unloadBundleCountGC and as the value restored at shutdown,
// so the two cannot drift apart.
constexpr int kUnloadBundleCountGC = 60;
constexpr int kMostProfilerInfos = 2000;

GameStatic<Ref<AssetManager>> s_Instance;

// These statics belong to the class, not to the instance, so replacing the manager would not reset
// them; this task puts back the values they start with.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    AssetManager::LogEnabled = true;
    AssetManager::UnLogFilter.reset();
    AssetManager::unloadtimetag = 0;
    AssetManager::unloadBundleCountGC = kUnloadBundleCountGC;
});

// Without a filter each bundle passes while logging is on. With the filter {"a"}, bundle "a" is
// logged and "b" is not, and an empty filter silences them all.
bool IsLogged(const XAssetBundle& bundle) {
    const auto& filter = AssetManager::UnLogFilter;
    return AssetManager::LogEnabled && (!filter || std::ranges::find(*filter, bundle.BundleName) != filter->end());
}

void OnAssetBundleLoadComplete(Ref<XAssetBundle> bundle) {
    if (IsLogged(*bundle))
        XLogger::DEBUG_Format("<color=#7CCEFFFF>AssetManager::OnAssetBundleLoadComplete : {0}</color>",
                              bundle->BundleName);
}

void OnAssetBundleUnLoadComplete(Ref<XAssetBundle> bundle) {
    if (IsLogged(*bundle))
        XLogger::DEBUG_Format("<color=#FF7CEBFF>AssetManager::OnAssetBundleUnLoadComplete : {0}</color>",
                              bundle->BundleName);
    // Counted outside the log test, so the number does not depend on LogEnabled or the filter.
    ++AssetManager::Instance()->unloadBundleCount;
}

} // namespace

bool AssetManager::LogEnabled = true;
std::optional<std::vector<std::string>> AssetManager::UnLogFilter;
float AssetManager::unloadtimetag = 0;
int AssetManager::unloadBundleCountGC = kUnloadBundleCountGC;

// A Ref to a destroyed object tests false yet still differs from nullptr. A destroyed manager is
// therefore replaced while the game runs, but handed out as it is during shutdown.
Ref<AssetManager> AssetManager::Instance() {
    Ref<AssetManager>& instance = *s_Instance;
    // Destroy hooks may still ask while the application ends; the old manager, which steps no more, answers them.
    if (instance || (instance != nullptr && Frame::isShuttingDown())) return instance;

    const Ref<SceneObject> object = SceneObject::Create("AssetManager");
    object->set_hidden(true);
    // Stored before the other two managers are added, so a call to Instance() made while they are
    // being added finds this one instead of building a second object.
    instance = object->AddComponent<AssetManager>();
    object->AddComponent<AssetBundleManager>();
    object->AddComponent<AssetDownloadManager>();
    object->KeepAcrossScenes();
    return instance;
}

void AssetManager::Initialize(Ref<AssetManagement::AssetLoaderOptions> options) {
    m_AssetLoaderOptions = std::move(options);
    // The events are static and outlive a single Initialize. Testing one handler is enough, as
    // both are added together; without the test a second call would log and count each bundle
    // twice.
    if (!AssetBundleManager::onLoadComplete.Contains(&OnAssetBundleLoadComplete)) {
        AssetBundleManager::onLoadComplete.Add(&OnAssetBundleLoadComplete);
        AssetBundleManager::onUnLoadComplete.Add(&OnAssetBundleUnLoadComplete);
    }
    ReadConvertFile();
}

// Emptied first, so that a repeated Initialize keeps no entries of the earlier read. A line
// "a|b|c" is stored under "a" with c_path "b" and md5 "c", after which GetConvertPath("a") gives
// "b". Lines with fewer than three fields, such as a blank last one, are skipped.
void AssetManager::ReadConvertFile() {
    convertFiles.Clear();
    std::string error;
    const std::string text = XFileUtility::ReadStreamingFile(AssetDefine::BuildinAssetPath() + "convert.txt", error);
    for (const std::string& line : Strings::Split(text, '\n')) {
        const std::vector<std::string> fields = Strings::Split(line, '|');
        if (fields.size() >= 3)
            convertFiles.Set(fields[0], {.c_path = fields[1], .t_path = fields[0], .md5 = fields[2]});
    }
}

std::string AssetManager::GetConvertPath(const std::string& t_path) const {
    const ConvertStruct* entry = convertFiles.Find(t_path);
    return entry ? entry->c_path : "";
}

Ref<AssetInternalLoader> AssetManager::LoadBundleAsset(const std::string& assetName, const Type& type) {
    if (assetName.empty()) {
        Log::Error("AssetManager::LoadBundleAsset is IsNullOrEmpty assetName={0}", assetName);
        return nullptr;
    }
    if (!m_AssetLoaderOptions)
        Fail(
            "cannot load {}: the asset manager is not initialised; a script run with --script has it when it is given --data FOLDER",
            assetName);
    // Comes before the path lookup, so names that turn out to have no path are recorded as well.
    RecordAsset(assetName);
    const std::string path = GetAssetPathAlName(assetName);
    if (path.empty()) {
        Log::Error("AssetManager::LoadBundleAsset is IsNullOrEmpty 资源不存在 assetName={0} type={1}", assetName,
                   type.fullName);
        return nullptr;
    }

    // Handles are keyed by path, so two names that lead to the same path share one handle. The
    // type counts only when the handle is made.
    Ref<AssetInternalLoader> loader = FindLoader(path);
    if (!loader) {
        if (IsEditorLoad(assetName)) {
            Log::Error("不在编辑器模式使用了编辑器加载  assetPath={0}", path);
            return nullptr;
        }
        loader = New<AssetInternalLoader>(path, type);
        // A destroyed manager steps no more and has already run its cleanup. A handle queued now
        // would never be completed or released from here, so the caller gets it unqueued.
        if (!IsDestroyed()) m_FrameAddLoader.Add(path, loader);
    }
    // Cleared on each request, new or shared, so an ordinary load takes over a handle that a
    // preload began. PreLoadAsset sets the flag again after this returns.
    loader->isPreLoad = false;
    return loader;
}

// Looks in the queue as well as in the in-flight map; otherwise a second request in the same frame
// would make a second handle for the path.
Ref<AssetInternalLoader> AssetManager::FindLoader(const std::string& assetPath) const {
    const Ref<AssetInternalLoader>* loader = m_FrameAddLoader.Find(assetPath);
    if (!loader) loader = m_AssetLoader->Find(assetPath);
    return loader ? *loader : nullptr;
}

void AssetManager::OnUpdate() {
    // New requests stay queued meanwhile, and FindLoader still finds them there.
    if (isUnloadUnusedAssetsing) return;
    for (const auto& [path, loader] : m_FrameAddLoader) m_AssetLoader->Set(path, loader);
    m_FrameAddLoader.Clear();

    std::vector<Ref<AssetInternalLoader>> finished;
    // Progress listeners run inside this loop, so the count is read afresh on each turn. Finished
    // handles are only collected here, because Complete removes entries from the map and would
    // upset the walk by index.
    for (int index = 0; index < m_AssetLoader->Count(); ++index) {
        const Ref<AssetInternalLoader> loader = m_AssetLoader->GetValue(index);
        if (StepLoader(loader)) finished.push_back(loader);
    }
    // A listener of an earlier handle may have changed the map, or emptied it by destroying the
    // manager; a handle that is no longer in it is passed over.
    for (const Ref<AssetInternalLoader>& loader : finished)
        if (m_AssetLoader->ContainsKey(loader->assetName())) Complete(loader);
}

bool AssetManager::StepLoader(const Ref<AssetInternalLoader>& loader) {
    loader->Update();
    if (loader->onProgress) RaiseGuarded(this, "onProgress", loader->onProgress, loader->GetProgress());
    if (!loader->IsDone()) return false;
    // Finished without an error and without a bundle is unexpected outside editor loading. It is
    // only logged, and the handle still completes.
    if (loader->Error().empty() && !loader->XAssetBundle() && !loader->IsEditor)
        Log::Warning("key={0} m_XAssetBundle is null loader={1}", loader->assetName(), *loader);
    return true;
}

// Progress listeners get a last call with 1 and are then dropped, so a handle that stays for
// another round does not report to them again. The map entry remains until the completion
// listeners have run, so one that asks for the same asset gets this same handle.
void AssetManager::Complete(const Ref<AssetInternalLoader>& loader) {
    RaiseGuarded(this, "onProgress", loader->onProgress, 1);
    loader->onProgress.Clear();
    loader->RaiseComplete(this);
    // With listeners left it stays in flight, and completes once more for them in the next step.
    if (!loader->onComplete) m_AssetLoader->Remove(loader->assetName());
}

// Listeners often hold the handle that holds them, and only completion would part them.
void AssetManager::OnDestroy() {
    // The list keeps the handles alive while both maps are emptied. Releasing a listener may run
    // other code, and by then no map is being walked.
    std::vector<Ref<AssetInternalLoader>> loaders = m_FrameAddLoader.Values();
    for (const auto& [path, loader] : *m_AssetLoader) loaders.push_back(loader);
    m_FrameAddLoader.Clear();
    m_AssetLoader->Clear();
    for (const Ref<AssetInternalLoader>& loader : loaders) {
        loader->onProgress.Clear();
        loader->onComplete.Clear();
    }
}

// The name is taken by value, since a routine can outlive the string its caller passed.
Routine AssetManager::UnloadScene(std::string assetName) {
    AssetBundleManager::Instance()->UnloadScene(GetAssetBundleName(assetName));
    const Routine settle = UnloadUnusedAssetsRoutine();
    co_await settle;
}

Routine AssetManager::UnloadUnusedAssetsInternal(bool) {
    isStartUnloadUnusedRoutine = true;
    const Routine settle = UnloadUnusedAssetsRoutine();
    co_await settle;
}

Routine AssetManager::UnloadUnusedAssetsRoutine() {
    co_await NextFrame();
}

// Turns a Ref to a destroyed object into a plain null, so callers may compare the result with
// nullptr.
Ref<Object> AssetManager::GetCacheObject(const std::string& assetPath) const {
    const Ref<Object> object = AssetCache::GetCacheRawObject(assetPath);
    return object ? object : nullptr;
}

// The table is emptied when a new path arrives and more than 2000 are held: the 2001st is still
// added, the 2002nd starts afresh. Records already handed out stay valid, but the same path then
// gets a new one.
Ref<AssetManager::AssetLoadProfilerInfo> AssetManager::GetProfilerInfo(const std::string& assetPath) {
    if (const auto* known = m_AssetLoaderProfilerInfos->Find(assetPath)) return *known;
    if (m_AssetLoaderProfilerInfos->Count() > kMostProfilerInfos) m_AssetLoaderProfilerInfos->Clear();
    const auto info = New<AssetLoadProfilerInfo>();
    info->assetName = assetPath;
    m_AssetLoaderProfilerInfos->Add(assetPath, info);
    return info;
}

// Only the presence of the saved file counts; its content is not compared with the listed digest.
bool AssetManager::IsNeedDownloadAssetBundle(const std::string& bundleName) const {
    return !bundleName.empty() && !Files::Exists(GetAssetDownloadSavePath(bundleName)) &&
           !m_AssetLoaderOptions->GetAssetBundleIsBuildin(bundleName);
}

// If bundle "a" is saved and depends on "b" and "c", of which only "c" is built in, the list ends
// up holding just "b".
void AssetManager::GetNeedDownloadAssetBundle(const std::string& bundleName, List<std::string>& list) const {
    list.Clear();
    if (IsNeedDownloadAssetBundle(bundleName)) list.Add(bundleName);
    for (const std::string& dependency : GetAssetBundleDependence(bundleName))
        if (IsNeedDownloadAssetBundle(dependency)) list.Add(dependency);
}

void AssetManager::GetNeedDownloadAssetBundleByAssetName(const std::string& assetName, List<std::string>& list) const {
    if (assetName.empty()) return;
    const std::string bundleName = GetAssetBundleName(assetName);
    if (!bundleName.empty()) GetNeedDownloadAssetBundle(bundleName, list);
}

// Counts the asset's own bundle without its dependencies, and gives 0 when the asset is in none.
int64_t AssetManager::GetAssetBundleSizeName(const std::string& assetName) const {
    const std::string bundleName = GetAssetBundleName(assetName);
    return bundleName.empty() ? 0 : GetAssetBundleSize(bundleName);
}

std::string AssetManager::GetAssetBundleName(const std::string& assetName) const {
    return m_AssetLoaderOptions->GetAssetBundleName(assetName);
}

std::vector<std::string> AssetManager::GetAssetBundleDependence(const std::string& bundleName) const {
    return m_AssetLoaderOptions->GetAssetBundleDependence(bundleName);
}

int64_t AssetManager::GetAssetBundleSize(const std::string& bundleName) const {
    return m_AssetLoaderOptions->GetAssetBundleByteSize(bundleName);
}

uint32_t AssetManager::GetAssetBundleCrc(const std::string& bundleName) const {
    return m_AssetLoaderOptions->GetAssetBundleCrc(bundleName);
}

// Both halves are padded to 16 digits, so high 1 and low 255 give
// "000000000000000100000000000000ff".
std::string AssetManager::GetAssetBundleHash(const std::string& bundleName) const {
    return m_AssetLoaderOptions->GetAssetBundleHash(bundleName).ToString();
}

std::string AssetManager::GetAssetBundleMd5(const std::string& bundleName) const {
    return m_AssetLoaderOptions->GetAssetBundleMd5(bundleName);
}

std::string AssetManager::GetAssetDownloadSavePath(const std::string& bundleName) const {
    return m_AssetLoaderOptions->GetAssetDownloadSavePath(bundleName);
}

std::string AssetManager::GetAssetPathAlName(const std::string& assetName) const {
    return m_AssetLoaderOptions->GetAssetPathAtName(assetName);
}

bool AssetManager::IsEditorLoad(const std::string& assetName) const {
    return m_AssetLoaderOptions->IsEditorLoad(assetName);
}

void AssetManager::RecordAsset(const std::string& assetName) const {
    m_AssetLoaderOptions->RecordAsset(assetName);
}

} // namespace AssetManagement
