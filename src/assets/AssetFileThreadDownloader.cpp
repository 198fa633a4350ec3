/*
 * Hands the transfer of one file to a pooled XWebFileClient and mirrors that client's status in
 * each update. Get sets the main and the spare address, InitResetWebRequest clears the way on disk
 * and starts the client, and DoLoadingUpdate turns its status into progress or an end.
 * StopTransfer cancels the client and gives it back to the pool, so the pointer is null outside a
 * transfer.
 */
#include "assets/AssetFileThreadDownloader.h"

#include "assets/AssetDownloadManager.h"
#include "assets/AssetManager.h"
#include "assets/XAssetsFiles.h"
#include "assets/XWebFileClient.h"
#include "core/AssetDefine.h"
#include "core/ObjectPool.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"

namespace AssetManagement {

using namespace Engine;

Ref<AssetFileThreadDownloader> AssetFileThreadDownloader::Get(const std::string& assetPath,
                                                              const std::string& downloadPath, const std::string& md5,
                                                              const std::string& version, int timeout, int priority) {
    const auto downloader =
        AssetDownloadManager::Instance()->GetDownloadInstance<AssetFileThreadDownloader>(assetPath, priority);
    if (downloader) downloader->ConfigureWithSpare(assetPath, downloadPath, md5, version, timeout, priority);
    return downloader;
}

void AssetFileThreadDownloader::ConfigureWithSpare(const std::string& assetPath, const std::string& downloadPath,
                                                   const std::string& md5, const std::string& version, int timeout,
                                                   int priority) {
    Configure(assetPath, downloadPath, md5, version, timeout, priority);
    // Without a spare address the transfer retries the main one.
    const bool hasSpare = AssetDefine::RemoteSpareUrls && AssetDefine::RemoteSpareUrls->Count() > 0;
    // Written on each call, so a spare address from an earlier configuration does not outlive the
    // list it came from.
    m_WebUrl2 = hasSpare ? AssetManager::Options()->GetAssetDownloadUrl(assetPath, 0) : "";
}

void AssetFileThreadDownloader::Abort() {
    Interrupt(State::Abort, "AssetFileThreadDownloader::Abort  Loading == false {0}");
}

void AssetFileThreadDownloader::InitResetWebRequest() {
    // Comes before the client starts, since that writes to the temporary path which is cleared
    // here.
    PrepareFolder();
    m_Progress = 0;
    m_XWebClient = Pool<XWebFileClient>::Get();
    // A client out of the pool may still carry the state of its previous download.
    m_XWebClient->Reset();
    m_XWebClient->DownloadFileAsync(m_WebUrl, m_WebUrl2, TempDownloadPath(), m_DownloadPath, m_Md5, m_Version,
                                    ListedSize());
}

int64_t AssetFileThreadDownloader::ListedSize() const {
    Ref<XAssetsFiles::FileStruct> entry;
    const Ref<XAssetsFiles> list = XAssetsFiles::s_CurrentAssets;
    // The list's size counts only for the same contents: if it has digest "a1" with size 500, a
    // request for "a1" gives 500 and one for "b2" gives -1. Without a digest the two cannot be
    // matched.
    if (m_Md5.empty() || !list || !list->allFilesMap()->TryGetValue(m_AssetPath, entry)) return -1;
    return entry->md5 == m_Md5 ? entry->size : -1;
}

// A failure here is only logged: the transfer then fails too, and gives the error text.
void AssetFileThreadDownloader::PrepareFolder() const {
    const std::string folder = Paths::Folder(m_DownloadPath);
    try {
        if (Files::FolderExists(folder)) {
            Files::Delete(TempDownloadPath());
        } else {
            // Something other than a folder, such as a plain file, may bear this name and would
            // block the creation.
            Files::Delete(folder);
            Files::CreateFolder(folder);
        }
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("AssetFileThreadDownloader::InitResetWebRequest. {0}", failure);
    }
}

void AssetFileThreadDownloader::DoLoadingUpdate() {
    const Ref<XWebFileClient> client = m_XWebClient;
    if (!client) return;
    client->Update();
    // One copy serves the whole step, so progress, counts and outcome come from the same reading.
    const XWebFileClient::Status status = client->status();
    m_Progress = status.progress;
    bytesReceived = status.bytesReceived;
    secondByte = status.secondByte;
    // Errors are tested first: a status that is both done and failed ends as a failure.
    if (!status.error.empty())
        End(status.isMD5Error ? State::ErrorMd5 : State::Error, status.error);
    else if (status.isDone)
        End(State::Done);
}

void AssetFileThreadDownloader::StopTransfer() {
    if (!m_XWebClient) return;
    // Cancelled before its release, so that the pool does not hand out a client still busy with
    // this file.
    m_XWebClient->CancelDownload();
    Pool<XWebFileClient>::Release(std::exchange(m_XWebClient, nullptr));
}

} // namespace AssetManagement
