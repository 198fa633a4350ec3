#pragma once

#include "assets/AssetLoader.h"
#include "engine/base/Event.h"

namespace AssetManagement {

/// One download of a file of the content server, shared by all who ask for that file while it is queued or running.
/// The download manager starts and steps it. Its results stay readable after it has ended.
class AssetDownloader : public AssetLoader {
public:
    enum class State { None, Processing, Error, ErrorMd5, Pause, Abort, Done, ReStart };

    /// Once, when it has ended or was aborted; the manager then clears both events.
    Engine::Event<void()> onComplete;
    /// In each frame in which it runs.
    Engine::Event<void()> onProgress;
    /// Higher ones start first.
    int Priority = 0;
    /// Of the current transfer.
    int64_t secondByte = 0;
    int64_t bytesReceived = 0;

    /// Whether a path from the server names a file below the download folder. No other is downloaded.
    static bool IsSafeName(std::string_view name);
    /// Whether it names a file that debug builds run unchecked from the download folder. They never download these.
    HOST_ONLY static bool IsDeveloperScript(std::string_view name);

    PROPERTY const std::string& WebUrl() const { return m_WebUrl; }
    /// As requested, in seconds. The transfers have a time-out of their own.
    PROPERTY float Timeout() const { return m_Timeout; }
    PROPERTY const std::string& DownloadPath() const { return m_DownloadPath; }
    /// Where the bytes go until they have been tested.
    PROPERTY std::string TempDownloadPath() const { return m_DownloadPath + ".temp"; }
    State state() const { return m_State; }
    PROPERTY bool IsLoading() const { return m_State == State::Processing; }
    PROPERTY bool IsPause() const { return m_State == State::Pause; }
    PROPERTY bool IsAbort() const { return m_State == State::Abort; }
    /// The listed size, where it is known.
    virtual int64_t totalByteSize() const { return 0; }

    void Update() override;
    /// After success or failure; not after Abort.
    bool IsDone() override;
    PROPERTY std::string Error() const override { return m_Error; }
    void Dispose() override;

    /// Always from the first byte.
    void Start();
    /// These two act only on a running download. A paused one starts again in its turn; an aborted one waits until it
    /// is recovered or requested again.
    void Pause();
    virtual void Abort();

protected:
    /// Takes the settings of the newest request. An empty `downloadPath` stands for the options' save path.
    void Configure(const std::string& assetPath, const std::string& downloadPath, const std::string& md5,
                   const std::string& version, int timeout, int priority);
    void End(State state, std::string error = {});
    /// Unless it is running, this only logs the complaint with the address.
    void Interrupt(State state, std::string_view complaint);

    virtual void InitResetWebRequest() = 0;
    virtual void DoLoadingUpdate() = 0;
    /// Lets go of the transfer, if there is one.
    virtual void StopTransfer() = 0;

    std::string m_AssetPath;
    std::string m_WebUrl;
    /// Empty for no test.
    std::string m_Md5;
    /// The cache buster; empty for none.
    std::string m_Version;
    std::string m_DownloadPath;

private:
    friend class AssetDownloadManager;

    std::string m_Error;
    float m_Timeout = 0;
    State m_State = State::None;
};

} // namespace AssetManagement
