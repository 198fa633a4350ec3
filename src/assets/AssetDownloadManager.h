#pragma once

#include "assets/AssetDownloader.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {

/// Runs the downloads, each under its path on the content server as key: in order of priority, a limited number at
/// once, and starting at most one in a frame. Requests come through the `Get` functions of the downloaders.
class AssetDownloadManager : public Engine::Behaviour {
public:
    using Keys = Engine::List<std::string>;
    using DownloaderMap = Engine::Map<std::string, Ref<AssetDownloader>>;
    using ErrorMap = Engine::Map<std::string, std::string>;

    /// Whether starting or stopping a download at the wrong time is logged.
    static bool LogEnabled;
    static int DefBufferSize;

    /// While set, nothing is started or stepped.
    bool IsPause = false;

    /// None until the asset manager exists.
    PROPERTY static Ref<AssetDownloadManager> Instance();

    /// The key's downloader, or a new one; none when the one that exists is no Kind. An aborted one is queued again.
    template <class Kind> Ref<Kind> GetDownloadInstance(const std::string& assetPath, int priority) {
        return Enqueue(assetPath, priority, [] { return Ref<AssetDownloader>(New<Kind>()); }).template As<Kind>();
    }
    /// Starts an aborted download again at once, whatever the limit; none when the key has none.
    Ref<AssetDownloader> RecoverAbort(const std::string& assetPath);
    /// Lifts the running downloads and those under "01/" above all others.
    void SortQueueHandle();

    /// -1 for no limit.
    PROPERTY int MaxDownLoaderCount() const;

    /// Live, for reading only: the running keys; the queued and running keys, and their downloaders.
    PROPERTY Ref<Keys> CurDownloadingKeys() const { return m_CurDownloadingKeys; }
    PROPERTY Ref<Keys> DownloadingKeys() const { return m_DownloadingKeys; }
    PROPERTY Ref<DownloaderMap> Downloading() const { return m_Downloading; }
    PROPERTY Ref<DownloaderMap> Aborting() const { return m_Aborting; }
    /// The error of each failed key, until it is requested again.
    PROPERTY Ref<ErrorMap> AllError() const { return m_AllError; }
    /// The addresses, the listed bytes and the number of the downloads that succeeded.
    Ref<Keys> alreadyDownlaod() const { return m_AlreadyDownlaod; }
    int64_t totalByteSize() const { return m_TotalByteSize; }
    int downloadTotalCount() const { return m_DownloadTotalCount; }
    /// Of all running downloads together.
    int64_t secondByte() const { return m_SecondByte; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<AssetDownloader> Enqueue(const std::string& key, int priority, Ref<AssetDownloader> (*make)());
    Ref<AssetDownloader> Find(const std::string& key) const;
    void SortByPriority();
    void PromoteOne();
    void StepDownload(const std::string& key);
    void ReleaseIfEnded(const std::string& key);
    void RecordOutcome(const std::string& key, const Ref<AssetDownloader>& downloader);

    Ref<Keys> m_CurDownloadingKeys = New<Keys>();
    Ref<Keys> m_DownloadingKeys = New<Keys>();
    Ref<DownloaderMap> m_Downloading = New<DownloaderMap>();
    Ref<DownloaderMap> m_Aborting = New<DownloaderMap>();
    Ref<ErrorMap> m_AllError = New<ErrorMap>();
    Ref<Keys> m_AlreadyDownlaod = New<Keys>();
    int64_t m_SecondByte = 0;
    int64_t m_TotalByteSize = 0;
    int m_DownloadTotalCount = 0;
    bool m_SortFlag = false;
};

} // namespace AssetManagement
