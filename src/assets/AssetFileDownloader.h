#pragma once

#include "assets/AssetDownloader.h"

#include <memory>

namespace Engine {
class HttpRequest;
}

namespace AssetManagement {

class FileDownloadHandle;

/// A download over one plain web request: no spare address, no retries, and the digest is tested on the main thread.
class AssetFileDownloader : public AssetDownloader {
public:
    /// As AssetFileThreadDownloader::Get.
    static Ref<AssetFileDownloader> Get(const std::string& assetPath, const std::string& downloadPath,
                                        const std::string& md5, const std::string& version, int timeout = 0,
                                        int priority = 0);

    /// None unless it is running.
    PROPERTY Ref<Engine::HttpRequest> EngineWebRequest() const { return m_EngineWebRequest; }
    float GetProgress() override;

private:
    void InitResetWebRequest() override;
    void DoLoadingUpdate() override;
    void StopTransfer() override;

    void OnComplete();

    Ref<Engine::HttpRequest> m_EngineWebRequest;
    std::shared_ptr<FileDownloadHandle> m_DownLoadHandle;
};

} // namespace AssetManagement
