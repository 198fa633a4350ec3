#pragma once

#include "assets/AssetInternalLoader.h"
#include "assets/AssetLoaderOptions.h"
#include "core/DictionaryExt.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {

/// One line of "convert.txt": the built-in copy of the bundle `t_path` is the file `c_path`.
struct ConvertStruct {
    std::string c_path;
    std::string t_path;
    std::string md5;
};

/// The root of the asset system. It holds the loader options and drives the load handles, one for each asset path in
/// flight. It shares a hidden, lasting object with the bundle manager and the download manager. Whatever needs the
/// options throws before Initialize.
class AssetManager : public Engine::Behaviour {
public:
    /// In seconds of real time, each 0 until measured.
    class AssetLoadProfilerInfo : public Engine::Counted {
    public:
        std::string assetName;
        float loadTime = 0;
        float abloadTime = 0;
        float downloadTime = 0;
        float createTime = 0;
    };

    using LoaderMap = DictionaryExt<std::string, Ref<AssetInternalLoader>>;
    using ProfilerInfoMap = Engine::Map<std::string, Ref<AssetLoadProfilerInfo>>;

    /// Whether bundle loads and unloads are logged; with a filter, only those of the bundles that it lists.
    static bool LogEnabled;
    static std::optional<std::vector<std::string>> UnLogFilter;
    /// The real time from which the unload timer counts.
    static float unloadtimetag;
    /// Shown beside the unload counters.
    static int unloadBundleCountGC;

    int unloadBundleCount = 0;
    int unloadResCount = 0;
    bool isStartUnloadUnusedRoutine = false;
    /// While set, no handle is stepped.
    bool isUnloadUnusedAssetsing = false;
    /// Nothing raises these two.
    Engine::Event<void()> gcBeforeAction;
    Engine::Event<void()> gcAfterAction;

    /// Made on first use.
    PROPERTY static Ref<AssetManager> Instance();
    /// The options of the instance.
    HOST_ONLY static Ref<AssetManagement::AssetLoaderOptions> Options() { return Instance()->AssetLoaderOptions(); }

    /// Also reads "convert.txt".
    void Initialize(Ref<AssetManagement::AssetLoaderOptions> options);
    /// None before Initialize.
    PROPERTY Ref<AssetManagement::AssetLoaderOptions> AssetLoaderOptions() const { return m_AssetLoaderOptions; }
    /// The file name of a bundle's built-in copy; empty when it has its own name.
    std::string GetConvertPath(const std::string& t_path) const;

    /// The handle in flight for that asset, whatever its type, or a new one. None, and an error in the log, for a name
    /// that has no path.
    Ref<AssetInternalLoader> LoadBundleAsset(const std::string& assetName, const Engine::Type& type);
    template <class T> Ref<AssetInternalLoader> LoadBundleAsset(const std::string& assetName) {
        return LoadBundleAsset(assetName, Engine::Reflect::ClassOf<T>());
    }
    /// Releases the scene's bundle and its free dependencies as soon as the routine is run; it ends a frame later.
    Engine::Routine UnloadScene(std::string assetName);
    /// The cached asset if it is alive, without a reference.
    Ref<Engine::Object> GetCacheObject(const std::string& assetPath) const;

    Ref<LoaderMap> assetLoader() const { return m_AssetLoader; }
    /// Whether any handle is queued or in flight.
    bool isLoading() const { return m_AssetLoader->Count() + m_FrameAddLoader.Count() > 0; }
    Ref<ProfilerInfoMap> assetLoaderProfilerInfos() const { return m_AssetLoaderProfilerInfos; }
    /// Made on first request.
    Ref<AssetLoadProfilerInfo> GetProfilerInfo(const std::string& assetPath);

    /// Whether the bundle is neither downloaded nor built in.
    bool IsNeedDownloadAssetBundle(const std::string& bundleName) const;
    /// Refills the list with the bundle and then its dependencies, as far as they need a download.
    void GetNeedDownloadAssetBundle(const std::string& bundleName, Engine::List<std::string>& list) const;
    /// Leaves the list alone for an asset that is in no bundle.
    void GetNeedDownloadAssetBundleByAssetName(const std::string& assetName, Engine::List<std::string>& list) const;
    /// The size of the asset's bundle.
    int64_t GetAssetBundleSizeName(const std::string& assetName) const;

    /// These ask the options.
    std::string GetAssetBundleName(const std::string& assetName) const;
    std::vector<std::string> GetAssetBundleDependence(const std::string& bundleName) const;
    int64_t GetAssetBundleSize(const std::string& bundleName) const;
    uint32_t GetAssetBundleCrc(const std::string& bundleName) const;
    std::string GetAssetBundleHash(const std::string& bundleName) const;
    std::string GetAssetBundleMd5(const std::string& bundleName) const;
    std::string GetAssetDownloadSavePath(const std::string& bundleName) const;
    std::string GetAssetPathAlName(const std::string& assetName) const;
    bool IsEditorLoad(const std::string& assetName) const;
    void RecordAsset(const std::string& assetName) const;

    void UnloadUnusedAssetsCount() { ++unloadResCount; }
    /// These unload nothing, since bundles leave by themselves. The routines take one frame.
    void UnloadUnusedAssets() {}
    void UnloadAllAssets() {}
    Engine::Routine UnloadUnusedAssetsInternal(bool force);
    Engine::Routine UnloadUnusedAssetsRoutine();

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void ReadConvertFile();
    Ref<AssetInternalLoader> FindLoader(const std::string& assetPath) const;
    /// Says whether the handle is done.
    bool StepLoader(const Ref<AssetInternalLoader>& loader);
    void Complete(const Ref<AssetInternalLoader>& loader);

    Ref<AssetManagement::AssetLoaderOptions> m_AssetLoaderOptions;
    Engine::Map<std::string, ConvertStruct> convertFiles;
    Ref<LoaderMap> m_AssetLoader = New<LoaderMap>();
    /// Handles wait here for the next step, so that callbacks that ask for more cannot make a step endless.
    Engine::Map<std::string, Ref<AssetInternalLoader>> m_FrameAddLoader;
    Ref<ProfilerInfoMap> m_AssetLoaderProfilerInfos = New<ProfilerInfoMap>();
};

} // namespace AssetManagement
