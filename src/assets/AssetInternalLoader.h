#pragma once

#include "assets/AssetCache.h"
#include "assets/AssetLoader.h"
#include "assets/XAssetBundle.h"
#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/reflect/Type.h"

#include <optional>

namespace Engine {
class AsyncOperation;
}

namespace AssetManagement {

class Stopwatch;

/// The handle of one asset while it loads, shared by all who ask for that asset meanwhile. When it has completed, test
/// `Error`, then take the asset with `GetRawObject<T>` or `Instantiate`, and give each such result back once through
/// AssetUtility::DestroyAsset. A load can also end without error and without an object, as for a wrong type.
class AssetInternalLoader : public AssetLoader {
public:
    /// A handle made for this path has failed from the start.
    static constexpr const char* NonExist = "Non-existe";

    /// Each frame, and once more with 1 at completion.
    Engine::Event<void(float progress)> onProgress;
    /// Raised once and then cleared, along with any listener that was added from inside it. WhenLoaded is safe
    /// there too.
    Engine::Event<void(Ref<AssetInternalLoader> loader)> onComplete;
    bool IsEditor = false;
    bool isSceneLoad = false;
    /// 0 replaces the open scenes; 1 adds to them.
    int loadSceneMode = 0;
    /// The asset is cached without a reference; a scene is made ready but not opened.
    bool isPreLoad = false;
    /// The real time at which the asset or scene began to load out of its bundle.
    float startloadTime = 0;

    /// Nothing steps a handle that is made this way; Get gives one that loads.
    explicit AssetInternalLoader(std::string assetPath);
    AssetInternalLoader(std::string assetPath, const Engine::Type& type);
    static Ref<AssetInternalLoader> Get(const std::string& assetName, const Engine::Type& type);

    void Update() override;
    bool IsDone() override;
    /// The bundles fill the first half, the asset the second.
    float GetProgress() override;
    PROPERTY std::string Error() const override { return m_Error; }
    /// The bundle's name.
    std::string ToString() const { return m_AssetBundleName; }

    const std::string& assetName() const { return m_AssetName; }
    /// None until the bundle and its dependencies are ready.
    PROPERTY Ref<AssetManagement::XAssetBundle> XAssetBundle() const { return m_XAssetBundle; }
    Ref<Engine::AsyncOperation> asyncOperation() const { return m_AsyncOperation; }

    /// The shared asset, without a reference and without registering it; none for a scene.
    Ref<Engine::Object> GetRawObject() const;
    /// The shared asset with one reference, which is counted even when the asset is no T.
    template <class T> Ref<T> GetRawObject() { return Register(true).template As<T>(); }
    /// Puts the asset into the cache without a reference.
    template <class T> Ref<T> GetRawObjectNotRef() { return Register(false).template As<T>(); }
    /// A copy of a template, or any other asset itself, with one reference.
    Ref<Engine::Object> Instantiate(const Ref<Engine::Transform>& parent = nullptr);
    template <class T> Ref<T> Instantiate(const Ref<Engine::Transform>& parent = nullptr) {
        return Instantiate(parent).template As<T>();
    }

    /// Whether a download of the bundle or a dependency has been seen.
    bool IsDownloading();
    /// The bundles that were missing when this was first asked.
    PROPERTY Ref<Engine::List<std::string>> downloadFiles();
    int GetNeedDownloadFileCount();
    int GetDownloadReceivedFileCount();
    /// Of the bundle and all its dependencies.
    int64_t GetTotalBytes();
    int64_t GetDownloadTotalBytesSize();
    /// Never falls, even when a transfer starts over.
    int64_t GetDownloadReceivedBytesSize();
    std::string GetCurDownloadFile();
    /// Averaged over the whole life of the handle.
    int64_t GetSecondByte();
    std::string GetDownLoaderInfo();
    std::string GetDownLoaderSizeInfo();

private:
    using CompletionEvent = Engine::Event<void(Ref<AssetInternalLoader>)>;

    friend class AssetManager;
    friend void WhenLoaded(const Ref<AssetInternalLoader>& loader, const CompletionEvent::Listener& listener);

    /// Leaves in `onComplete` only what WhenLoaded has added meanwhile.
    void RaiseComplete(const Engine::Object* subject);
    void AwaitBundle();
    void RequestBundle();
    void BeginSceneLoad();
    bool NamesScene(const std::string& scene) const;
    void BeginAssetLoad();
    void RecordLoadTimes();
    Ref<Engine::Object> Register(bool withReference);

    bool m_ABLoading = false;
    bool m_IsDone = false;
    bool m_IsDownload = false;
    bool m_LoadEndSeen = false;
    std::string m_Error;
    std::string m_AssetName;
    std::string m_AssetBundleName;
    const Engine::Type* m_AssetType;
    Ref<AssetManagement::XAssetBundle> m_XAssetBundle;
    Ref<Engine::AsyncOperation> m_AsyncOperation;
    int64_t m_TotalByteSize = -1;
    int64_t m_TotalDownloadByteSize = -1;
    int64_t m_LastDownloadSize = 0;
    Ref<Engine::List<std::string>> m_DownloadFiles;
    Ref<Stopwatch> m_Stopwatch;
    /// Only while the completion is being raised.
    std::optional<CompletionEvent> m_LateListeners;
};

/// Adds the listener to `onComplete` of a handle that was just asked for; nothing for no handle. A handle that is in
/// the middle of its completion calls the listener in the next step instead of dropping it. It is never called from
/// here, and `onComplete.Remove` takes it back.
void WhenLoaded(const Ref<AssetInternalLoader>& loader,
                const Engine::Callback<void(Ref<AssetInternalLoader>)>& listener);

} // namespace AssetManagement
