#pragma once

#include "assets/XAssetBundle.h"
#include "core/DictionaryExt.h"
#include "engine/base/Format.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {

class AssetBundleLoader;

/// Owns the loaded bundles. It loads each requested bundle (a root) with its dependencies, and late in each frame
/// unloads at most one that nothing needs any more and whose delay has run out. Empty names are ignored throughout.
class AssetBundleManager : public Engine::Behaviour {
public:
    /// In seconds of real time: the first successful file load, and the last download.
    class AssetBundleLoadInfo : public Engine::Counted {
    public:
        float loadTime = 0;
        float downloadTime = 0;
        std::string assetBundleName;
    };

    using Names = Engine::List<std::string>;
    using LoadInfoMap = Engine::Map<std::string, Ref<AssetBundleLoadInfo>>;
    using BundleMap = Engine::Map<std::string, Ref<XAssetBundle>>;
    using CountMap = Engine::Map<std::string, int>;
    using LoaderMap = DictionaryExt<std::string, Ref<AssetBundleLoader>>;
    using ErrorMap = Engine::Map<std::string, std::string>;
    using NamesMap = Engine::Map<std::string, Ref<Names>>;

    /// The load log, below the download folder, and whether it is written.
    static constexpr const char* logsPath = "logs/assetload.log";
    static bool testlog;

    static Engine::Event<void(Ref<XAssetBundle> bundle)> onLoadComplete;
    /// Raised while the record still has its name and its archive.
    static Engine::Event<void(Ref<XAssetBundle> bundle)> onUnLoadComplete;

    /// None until the asset manager exists.
    PROPERTY static Ref<AssetBundleManager> Instance();

    void LoadAssetBundle(const std::string& bundleName);
    /// The record once the bundle and all its dependencies are ready. Asking cancels a scheduled unload.
    Ref<XAssetBundle> GetTryXAssetBundle(const std::string& bundleName, OUT std::string& error);
    /// Whether neither the bundle nor a dependency is loading or has failed.
    bool ExamineAssetBundle(const std::string& bundleName, OUT std::string& error);
    /// Releases a scene's bundle, whatever holds it, and those of its dependencies that nothing else holds. Their load
    /// errors are forgotten.
    void UnloadScene(const std::string& bundleName);
    /// Forgets the load errors, which otherwise keep a bundle from being tried again. Loaded bundles stay.
    void UnloadAllAssetBundle() { m_Error->Clear(); }

    /// Raised by requests as a dependency and by a scene bundle's load, lowered by each unload step: it can be
    /// negative.
    int GetReferenceCount(const std::string& bundleName) const;
    /// Made on first request.
    Ref<AssetBundleLoadInfo> GetAssetBundleLoadInfo(const std::string& bundleName);
    /// 1 when loaded or failed.
    float GetAssetBundleProgress(const std::string& bundleName) const;
    float GetAssetBundleAllDependenceProgress(const std::string& bundleName);
    int64_t GetAssetBundleSize(const std::string& bundleName, bool withDependencies);
    int64_t GetAssetBundleReceivedBytes(const std::string& bundleName, bool withDependencies);
    bool IsDownloading(const std::string& bundleName, bool withDependencies);
    /// A line of rich text for the bundle and for each dependency, with its progress or its bytes.
    std::string GetDownloadInfoToString(const std::string& bundleName);
    std::string GetDownloadSizeInfoToString(const std::string& bundleName);
    PROPERTY int MaxLoadCount() const;

    /// Live, for reading only.
    PROPERTY Ref<LoadInfoMap> XAssetBundleLoadInfos() const { return m_XAssetBundleLoadInfos; }
    PROPERTY Ref<BundleMap> XAssetBundleMap() const { return m_XAssetBundleMap; }
    PROPERTY Ref<CountMap> XAssetBundleRefCountMap() const { return m_XAssetBundleRefCountMap; }
    PROPERTY Ref<LoaderMap> AssetLoading() const { return m_AssetLoading; }
    PROPERTY Ref<ErrorMap> Error() const { return m_Error; }
    /// For each dependency, the roots that hold it.
    Ref<NamesMap> loadReverseRefMap() const { return m_LoadReverseRefMap; }
    Ref<Names> loadRootBundleNames() const { return m_LoadRootBundleNames; }

    template <class... Args> static void WriteLog(std::string_view format, const Args&... values) {
        if (testlog) AppendToLog(Engine::Format(format, values...));
    }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override { CheckUnloadUnusedAssetBundle(); }

    static void AppendToLog(const std::string& line);

    const std::vector<std::string>& GetDependence(const std::string& bundleName);
    /// The bundle, followed by its dependencies when they are asked for.
    std::vector<std::string> Family(const std::string& bundleName, bool withDependencies = true);
    Ref<XAssetBundle> FindBundle(const std::string& bundleName) const;
    Ref<AssetBundleLoader> FindLoader(const std::string& bundleName) const;
    bool IsLoadedOrFailed(const std::string& bundleName) const;

    void AddRoot(const std::string& bundleName);
    void RemoveRoot(const std::string& bundleName);
    /// Says whether it made a loader.
    bool LoadAssetBundleInternal(const std::string& bundleName, const std::string& parent);
    void SortLoaders();
    void KeepResult(const AssetBundleLoader& loader);

    bool IsHeld(const std::string& bundleName, const XAssetBundle& bundle) const;
    void CheckUnloadUnusedAssetBundle();
    void UnloadAssetBundle(const std::string& bundleName);
    /// Says whether the bundle is loaded.
    bool UnloadAssetBundleInternal(const std::string& bundleName);
    void Release(std::string bundleName);

    Ref<LoadInfoMap> m_XAssetBundleLoadInfos = New<LoadInfoMap>();
    Ref<BundleMap> m_XAssetBundleMap = New<BundleMap>();
    Ref<CountMap> m_XAssetBundleRefCountMap = New<CountMap>();
    Engine::Map<std::string, std::vector<std::string>> m_Dependence;
    Ref<LoaderMap> m_AssetLoading = New<LoaderMap>();
    Ref<ErrorMap> m_Error = New<ErrorMap>();
    Ref<NamesMap> m_LoadReverseRefMap = New<NamesMap>();
    Ref<Names> m_LoadRootBundleNames = New<Names>();
    bool m_SrotTag = false;
};

} // namespace AssetManagement
