/*
 * Fetches one file with a single web request that streams into a temporary file, which gets its
 * final name only after the digest test. Get fills in the settings, InitResetWebRequest opens the
 * request together with its handle, and DoLoadingUpdate polls the request until it ends. The
 * outcome leaves through End, either straight from there or by way of OnComplete. StopTransfer
 * lets go of both objects, so the other methods must expect them to be null.
 */
#include "assets/AssetFileDownloader.h"

#include "assets/AssetDownloadManager.h"
#include "assets/FileDownloadHandle.h"
#include "core/XFileUtility.h"

namespace AssetManagement {

using namespace Engine;

Ref<AssetFileDownloader> AssetFileDownloader::Get(const std::string& assetPath, const std::string& downloadPath,
                                                  const std::string& md5, const std::string& version, int timeout,
                                                  int priority) {
    const auto downloader =
        AssetDownloadManager::Instance()->GetDownloadInstance<AssetFileDownloader>(assetPath, priority);
    if (downloader) downloader->Configure(assetPath, downloadPath, md5, version, timeout, priority);
    return downloader;
}

float AssetFileDownloader::GetProgress() {
    // The state is asked first because the handle may already be gone when the download is done.
    if (state() == State::Done) return 1;
    return m_DownLoadHandle ? m_DownLoadHandle->GetProgress() : 0;
}

void AssetFileDownloader::InitResetWebRequest() {
    Files::CreateFolder(Paths::Folder(m_DownloadPath));
    Files::Delete(TempDownloadPath());
    m_DownLoadHandle = std::make_shared<FileDownloadHandle>(TempDownloadPath(), AssetDownloadManager::DefBufferSize);
    // Version "12" makes the address end in "?v=12".
    m_EngineWebRequest = HttpRequest::Get(m_Version.empty() ? m_WebUrl : m_WebUrl + "?v=" + m_Version);
    m_EngineWebRequest->StreamTo(m_DownLoadHandle);
    m_EngineWebRequest->SetRange(0);
    m_EngineWebRequest->Send();
}

void AssetFileDownloader::DoLoadingUpdate() {
    const Ref<HttpRequest> request = m_EngineWebRequest;
    if (!request) return;
    // Read before the byte count: a request that ends between the two calls is taken as ended only
    // in the next step, with its final count.
    const bool ended = request->isDone();
    bytesReceived = request->downloadedBytes();
    if (!ended) return;
    if (request->isNetworkError()) return End(State::Error, request->error());
    if (!FileDownloadHandle::CarriesFile(request->responseCode()))
        return End(State::Error, std::to_string(request->responseCode()));
    // An exception from the file work ends the download as an error instead of escaping into the
    // caller's update.
    try {
        OnComplete();
    } catch (const std::exception& failure) {
        End(State::Error, failure.what());
    }
}

void AssetFileDownloader::OnComplete() {
    const std::string temporary = TempDownloadPath();
    if (!Files::Exists(temporary)) Fail("the download of {} left no file {}", m_WebUrl, temporary);
    // A mismatch deletes the temporary file and leaves whatever stands at the final path
    // untouched.
    if (!m_Md5.empty() && XFileUtility::FileMd5(temporary) != m_Md5) {
        Files::Delete(temporary);
        return End(State::ErrorMd5, "md5 error");
    }
    // A list may already vouch for this file by its digest: it must never take the name before its bytes are on the
    // disk.
    Files::Sync(temporary);
    Files::Move(temporary, m_DownloadPath);
    End(State::Done);
}

void AssetFileDownloader::StopTransfer() {
    // The member is emptied before Abort runs, so a repeated call finds nothing to stop.
    if (m_EngineWebRequest) std::exchange(m_EngineWebRequest, nullptr)->Abort();
    if (m_DownLoadHandle) std::exchange(m_DownLoadHandle, nullptr)->Clear();
}

} // namespace AssetManagement
