#pragma once

#include "assets/AssetFileThreadDownloader.h"
#include "assets/Stopwatch.h"
#include "assets/XAssetsFiles.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {

/// Downloads a list of files one after another, highest priority first, taking the next in every tenth frame. Each file
/// is counted once, however often the queue is paused or restarted. A failure in a listener is logged.
class AssetFileDownloadQueue : public Engine::Behaviour {
public:
    using File = XAssetsFiles::FileStruct;
    using FileList = XAssetsFiles::FileList;
    using ErrorMap = Engine::Map<std::string, std::string>;

    /// Whether a failed file pauses the queue, to be tried again by the next start, instead of being skipped.
    bool errorPause = false;
    /// In each frame of a running download.
    Engine::Event<void()> onProgress;
    /// When the list is exhausted.
    Engine::Event<void()> onComplete;
    /// When a file has been requested, and when it has ended with or without error. `currentDownloader` is that file's.
    Engine::Event<void()> onBeginStep;
    Engine::Event<void()> onEndStep;
    /// Started by StartDownload; the speed is measured against it.
    Ref<Stopwatch> m_Stopwatch;

    /// Sorts the list in place, and resets the totals. Gives this queue.
    virtual Ref<AssetFileDownloadQueue> SetFiles(Ref<FileList> files);
    /// Starts or resumes; nothing while it runs. Only the background queue uses the tag.
    virtual void StartDownload(int8_t tag = -1);
    /// Aborts the running download. The next start takes that file again.
    void Pause();

    /// Of the files that have arrived, and of the one in flight.
    int64_t bytesReceived() const;
    void set_bytesReceived(int64_t bytes) { m_BytesReceived = bytes; }
    int64_t bytesTotal() const { return m_BytesTotal; }
    /// Of the files that were skipped.
    int64_t bytesReceivedError() const { return m_BytesReceivedError; }
    /// In bytes per second.
    int64_t downloadSpeed() const;
    /// From 0 to 1, skipped files included.
    float progress() const;

    bool isDone() const { return m_IsDone; }
    bool isPause() const { return m_IsPause; }
    bool isRuning() const { return m_IsRuning; }
    /// A line for each failure since the last start.
    const std::string& error() const { return m_Error; }
    /// By path, for the skipped files; none before the first.
    Ref<ErrorMap> errors() const { return m_Errors; }
    int errorCount() const { return m_Errors ? m_Errors->Count() : 0; }

    /// As given, and the working list in download order.
    Ref<FileList> totalFiles() const { return m_TotalFiles; }
    Ref<FileList> currentFiles() const { return m_CurrentFiles; }
    int totalFileCount() const { return m_CurrentFiles ? m_CurrentFiles->Count() : 0; }
    /// -1 before the first file; one less while the file is interrupted.
    int currentFileIdx() const { return m_CurrentFileIdx; }
    /// The file in flight, or else the last one.
    Ref<File> currentFS() const { return m_CurrentFS; }
    Ref<AssetFileThreadDownloader> currentDownloader() const { return m_CurrentDownloader; }

protected:
    /// Begins the working list afresh.
    virtual void RecalcInit();
    /// Drops the files that are over and merges these into the rest, by priority, behind the current file.
    virtual void RecalcInitAdd(const std::vector<Ref<File>>& added);
    virtual void AddError(const std::string& fileName, const std::string& text);
    virtual void OnLoaderProgress();
    /// The current download has succeeded or failed.
    virtual void OnLoaderComplete();
    /// Where the file is written; "" for its own place in the download folder.
    virtual std::string DestinationOf(const File&) const { return ""; }

    void OnUpdate() override;
    void OnDestroy() override { Detach(); }

    Ref<FileList> m_TotalFiles;
    Ref<FileList> m_CurrentFiles;

private:
    enum class Outcome { Arrived, Skipped };
    enum class FileState { Over, InFlight, Interrupted };

    void DownLoadNext();
    bool ResumeInterruptedFile();
    void OnAllComplete();
    void Attach(Ref<AssetFileThreadDownloader> downloader);
    void Detach();
    void OnDownloaderReleased();
    bool IsCurrentFileAt(int index) const;
    void StepBackToCurrentFile();
    void SortWorkingList();
    void Raise(const Engine::Event<void()>& event, std::string_view name);

    int64_t m_BytesReceived = 0;
    int64_t m_BytesTotal = 0;
    int64_t m_BytesReceivedError = 0;
    std::string m_Error;
    Ref<ErrorMap> m_Errors;
    bool m_IsDone = false;
    bool m_IsPause = false;
    bool m_IsRuning = false;
    int m_CurrentFileIdx = -1;
    Ref<File> m_CurrentFS;
    Ref<AssetFileThreadDownloader> m_CurrentDownloader;
    FileState m_CurrentState = FileState::Over;
    /// False for a file that is left over from an earlier working list: its bytes are not in the total.
    bool m_CurrentIsListed = false;
    /// The files that have been counted since the working list began.
    Engine::Map<Ref<File>, Outcome> m_Counted;
};

} // namespace AssetManagement
