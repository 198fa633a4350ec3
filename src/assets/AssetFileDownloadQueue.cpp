/*
 * Downloads a list of files one after another through the shared download manager. Every tenth
 * frame OnUpdate lets DownLoadNext take the next file, unless one is in flight; the downloader's
 * events then lead to OnLoaderComplete, which counts the file and notes its outcome in m_Counted.
 * m_CurrentFileIdx stands on the file last taken, or one before it when that file must be taken
 * again. Since others may share a downloader, a file can also be interrupted from outside, and the
 * next step then resumes it.
 */
#include "assets/AssetFileDownloadQueue.h"

#include "assets/AssetBundleDownloader.h"
#include "assets/AssetDownloadManager.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

namespace {

constexpr int kFramesBetweenSteps = 10;
/// Below everything that somebody is waiting for.
constexpr int kQueuePriority = -2;

} // namespace

// The list is shared with the caller, not copied: dropping the empty entries, sorting and later
// additions all change the caller's list. It must not be null.
Ref<AssetFileDownloadQueue> AssetFileDownloadQueue::SetFiles(Ref<FileList> files) {
    std::erase(files->items, nullptr);
    m_TotalFiles = m_CurrentFiles = files;
    RecalcInit();
    return this;
}

// A file in flight from an earlier list carries on. m_CurrentIsListed records whether the new list
// has it too, as only then do its bytes count.
void AssetFileDownloadQueue::RecalcInit() {
    m_BytesReceived = m_BytesTotal = m_BytesReceivedError = 0;
    m_CurrentFileIdx = -1;
    m_Counted.Clear();
    if (m_Errors) m_Errors->Clear();
    for (const Ref<File>& file : *m_CurrentFiles) m_BytesTotal += file->size;
    SortWorkingList();
    m_CurrentIsListed = m_CurrentFiles->Contains(m_CurrentFS);
}

// Adds files in the middle of a run. Finished files leave the working list, but their bytes stay
// in the sums. With B in flight, C waiting and A finished, adding a more urgent D gives B, D, C
// with the index on B, so D comes next.
void AssetFileDownloadQueue::RecalcInitAdd(const std::vector<Ref<File>>& added) {
    FileList& files = *m_CurrentFiles;
    std::erase_if(files.items, [this](const Ref<File>& file) { return m_Counted.ContainsKey(file); });
    for (const Ref<File>& file : added) {
        const Outcome* outcome = m_Counted.Find(file);
        if (files.Contains(file) || (outcome && *outcome == Outcome::Arrived)) continue;
        // A skipped file gets another try. Its size is already in the total, so only the error
        // bytes are taken back: with 30 of 100 bytes skipped, the error sum falls to 0 and the
        // total stays 100.
        if (outcome) {
            m_BytesReceivedError -= file->size;
            m_Errors->Remove(file->path);
            m_Counted.Remove(file);
        } else {
            m_BytesTotal += file->size;
        }
        files.Add(file);
    }
    SortWorkingList();

    const bool isCounted = m_Counted.ContainsKey(m_CurrentFS);
    // The current file goes first whatever its priority, because the index has to stand on it; a
    // finished one stays there as a mark that is passed over.
    const bool leads = isCounted || (m_CurrentState != FileState::Over && files.Remove(m_CurrentFS));
    if (leads) files.Insert(0, m_CurrentFS);
    m_CurrentIsListed = leads;
    m_CurrentFileIdx = leads ? 0 : -1;
    if (m_IsPause || m_CurrentState == FileState::Interrupted) StepBackToCurrentFile();
}

void AssetFileDownloadQueue::SortWorkingList() {
    std::ranges::stable_sort(m_CurrentFiles->items, std::greater(),
                             [](const Ref<File>& file) { return file->priority; });
}

// Index, counts and file state are kept, so a start after Pause goes on where the queue stopped.
void AssetFileDownloadQueue::StartDownload(int8_t) {
    if (m_IsRuning) return;
    m_IsDone = m_IsPause = false;
    m_IsRuning = true;
    m_Error.clear();
    m_Stopwatch = Stopwatch::StartNew();
}

void AssetFileDownloadQueue::Pause() {
    if (m_IsPause) return;
    m_IsPause = true;
    m_IsRuning = false;
    StepBackToCurrentFile();
    // Abort acts only on a running transfer. A download still waiting in the manager stays
    // attached, and is counted if it ends during the pause.
    if (!m_CurrentDownloader || !m_CurrentDownloader->IsLoading() || m_CurrentState != FileState::InFlight) return;
    m_CurrentDownloader->Abort();
    m_CurrentState = FileState::Interrupted;
    // Detached before the manager reports the abort, so that the queue does not hear of its own
    // action.
    Detach();
}

bool AssetFileDownloadQueue::IsCurrentFileAt(int index) const {
    return index >= 0 && index < totalFileCount() && (*m_CurrentFiles)[index] == m_CurrentFS;
}

// Moves the index from 2 to 1, for example, so that DownLoadNext takes file 2 again. A counted
// file is not repeated.
void AssetFileDownloadQueue::StepBackToCurrentFile() {
    if (IsCurrentFileAt(m_CurrentFileIdx) && !m_Counted.ContainsKey(m_CurrentFS)) --m_CurrentFileIdx;
}

void AssetFileDownloadQueue::OnUpdate() {
    if (m_IsRuning && Time::frameCount() % kFramesBetweenSteps == 0 && m_CurrentState != FileState::InFlight)
        DownLoadNext();
}

void AssetFileDownloadQueue::DownLoadNext() {
    Detach();
    if (ResumeInterruptedFile()) return;

    // A file that was in flight when the list began, or when the queue paused, has been counted ahead of its turn.
    const auto hasNext = [this] { return m_CurrentFileIdx + 1 < totalFileCount(); };
    while (hasNext() && m_Counted.ContainsKey((*m_CurrentFiles)[m_CurrentFileIdx + 1])) ++m_CurrentFileIdx;
    if (!hasNext()) return OnAllComplete();

    const Ref<File> file = (*m_CurrentFiles)[m_CurrentFileIdx + 1];
    const auto downloader = AssetBundleDownloader::GetAssetBundle(file->path, DestinationOf(*file), file->md5,
                                                                  file->md5, 0, kQueuePriority);
    // The path is being downloaded as another kind of file; its turn comes when that has ended.
    if (!downloader) return;
    ++m_CurrentFileIdx;
    m_CurrentFS = file;
    m_CurrentIsListed = true;
    Attach(downloader);
    Raise(onBeginStep, "onBeginStep");
}

bool AssetFileDownloadQueue::ResumeInterruptedFile() {
    // The state becomes Over whatever follows, so if nothing can be recovered, DownLoadNext
    // requests the file in the usual way. That happens when someone else has already requested it
    // again.
    if (std::exchange(m_CurrentState, FileState::Over) != FileState::Interrupted) return false;
    const auto downloader =
        AssetDownloadManager::Instance()->RecoverAbort(m_CurrentFS->path).As<AssetFileThreadDownloader>();
    if (!downloader) return false;
    if (IsCurrentFileAt(m_CurrentFileIdx + 1)) ++m_CurrentFileIdx;
    Attach(downloader);
    return true;
}

void AssetFileDownloadQueue::OnAllComplete() {
    // The flags change before the event, so that a listener can call StartDownload, which does
    // nothing while the queue is running.
    m_IsDone = true;
    m_IsPause = m_IsRuning = false;
    Raise(onComplete, "onComplete");
}

void AssetFileDownloadQueue::Attach(Ref<AssetFileThreadDownloader> downloader) {
    m_CurrentDownloader = std::move(downloader);
    m_CurrentState = FileState::InFlight;
    m_CurrentDownloader->onProgress.Add(this, &AssetFileDownloadQueue::OnLoaderProgress);
    m_CurrentDownloader->onComplete.Add(this, &AssetFileDownloadQueue::OnDownloaderReleased);
}

void AssetFileDownloadQueue::Detach() {
    const Ref<AssetFileThreadDownloader> downloader = std::exchange(m_CurrentDownloader, nullptr);
    if (!downloader) return;
    downloader->onProgress.Remove(this, &AssetFileDownloadQueue::OnLoaderProgress);
    downloader->onComplete.Remove(this, &AssetFileDownloadQueue::OnDownloaderReleased);
}

void AssetFileDownloadQueue::OnLoaderProgress() {
    Raise(onProgress, "onProgress");
}

void AssetFileDownloadQueue::OnDownloaderReleased() {
    // The manager raises a copy of the listeners, so this call can still come after an earlier
    // listener has made the queue detach.
    if (!m_CurrentDownloader) return;
    if (m_CurrentDownloader->IsDone()) {
        m_CurrentState = FileState::Over;
        return OnLoaderComplete();
    }
    // Somebody who shares the downloader has aborted it.
    m_CurrentState = FileState::Interrupted;
    StepBackToCurrentFile();
    Detach();
}

void AssetFileDownloadQueue::OnLoaderComplete() {
    const std::string failure = m_CurrentDownloader->Error();
    // With errorPause set, a failed file is not counted; Pause then steps back to it, and the next
    // start tries it again. Otherwise it is skipped, and its size goes to the error bytes.
    const bool tryAgain = !failure.empty() && errorPause;
    if (!failure.empty()) m_Error += failure + "\n";
    if (!failure.empty() && !tryAgain) AddError(m_CurrentFS->path, failure);
    if (m_CurrentIsListed && !tryAgain) {
        (failure.empty() ? m_BytesReceived : m_BytesReceivedError) += m_CurrentFS->size;
        m_Counted.Set(m_CurrentFS, failure.empty() ? Outcome::Arrived : Outcome::Skipped);
    }
    Raise(onEndStep, "onEndStep");
    if (tryAgain) Pause();
}

void AssetFileDownloadQueue::AddError(const std::string& fileName, const std::string& text) {
    if (!m_Errors) m_Errors = New<ErrorMap>();
    if (!m_Errors->ContainsKey(fileName)) m_Errors->Add(fileName, text);
}

void AssetFileDownloadQueue::Raise(const Event<void()>& event, std::string_view name) {
    // Keeps the queue alive if a listener drops the last reference to it.
    const Ref<AssetFileDownloadQueue> self = this;
    RaiseGuarded(this, name, event);
}

int64_t AssetFileDownloadQueue::bytesReceived() const {
    if (m_CurrentState != FileState::InFlight || !m_CurrentIsListed || !m_CurrentDownloader) return m_BytesReceived;
    // Capped at the listed size, so that a longer transfer cannot push the sum past the total.
    return m_BytesReceived + std::min<int64_t>(m_CurrentDownloader->bytesReceived, m_CurrentFS->size);
}

int64_t AssetFileDownloadQueue::downloadSpeed() const {
    return m_Stopwatch ? m_Stopwatch->PerSecond(bytesReceived()) : 0;
}

float AssetFileDownloadQueue::progress() const {
    // Without any bytes to load there is no ratio, so the value jumps from 0 to 1 on completion.
    if (m_BytesTotal <= 0) return m_IsDone ? 1 : 0;
    // Skipped files count as dealt with: 60 bytes arrived and 30 skipped of 100 give 0.9. The
    // division is done in double because a float is exact for whole numbers only up to 16777216.
    return float(double(bytesReceived() + m_BytesReceivedError) / double(m_BytesTotal));
}

} // namespace AssetManagement
