#pragma once

#include "assets/AssetDownloader.h"

class XWebFileClient;

namespace AssetManagement {

/// A download that is transferred, retried, tested and moved into place on a worker thread.
class AssetFileThreadDownloader : public AssetDownloader {
public:
    /// The downloader of that path on the server, queued if it was not; none when it is of another kind. The newest
    /// request's settings hold. Each of the three texts may be empty: for the options' save path, no test, no "?v=".
    static Ref<AssetFileThreadDownloader> Get(const std::string& assetPath, const std::string& downloadPath,
                                              const std::string& md5, const std::string& version, int timeout = 0,
                                              int priority = 0);

    float progress() const { return m_Progress; }
    /// Each step of a transfer copies the client's progress over what was written.
    void set_progress(float value) { m_Progress = value; }
    float GetProgress() override { return m_Progress; }
    void Abort() override;

protected:
    void ConfigureWithSpare(const std::string& assetPath, const std::string& downloadPath, const std::string& md5,
                            const std::string& version, int timeout, int priority);

private:
    void InitResetWebRequest() override;
    void DoLoadingUpdate() override;
    void StopTransfer() override;

    void PrepareFolder() const;
    /// The size that the current file list gives the file with this digest, which no transfer may exceed; -1 when the
    /// list has no such file.
    int64_t ListedSize() const;

    std::string m_WebUrl2;
    Ref<XWebFileClient> m_XWebClient;
    float m_Progress = 0;
};

} // namespace AssetManagement
