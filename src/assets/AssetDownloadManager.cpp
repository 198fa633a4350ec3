/*
 * Shares downloads between requesters and moves them along once a frame. Enqueue puts a downloader
 * into the waiting list; OnUpdate sorts that list if needed, promotes one key to the running list,
 * steps all running downloads and then releases those that have ended. A running key stays in the
 * waiting list too, and leaves both on release. The outcome decides where it goes next: to the
 * aborted ones, the errors or the totals of the successful ones.
 */
#include "assets/AssetDownloadManager.h"

#include "assets/AssetManager.h"
#include "core/XBaseUtility.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

namespace {

constexpr int kDefBufferSize = 1024;
/// Added to the game time, which lifts a download above every request on demand.
constexpr int kUrgentPriority = 9999;

GameStatic<Ref<AssetDownloadManager>> s_Instance;

// Plain statics keep their values as long as the process lives, so both are put back to their
// defaults when the game stage shuts down.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    AssetDownloadManager::LogEnabled = false;
    AssetDownloadManager::DefBufferSize = kDefBufferSize;
});

} // namespace

bool AssetDownloadManager::LogEnabled = false;
int AssetDownloadManager::DefBufferSize = kDefBufferSize;

Ref<AssetDownloadManager> AssetDownloadManager::Instance() {
    return *s_Instance;
}

void AssetDownloadManager::OnCreate() {
    *s_Instance = this;
}

void AssetDownloadManager::OnDestroy() {
    // The aborted downloaders need no call here: ReleaseIfEnded disposed them when it moved them
    // to m_Aborting.
    for (const Ref<AssetDownloader>& downloader : m_Downloading->Values()) downloader->Dispose();
}

int AssetDownloadManager::MaxDownLoaderCount() const {
    return AssetManager::Options()->GetDownLoaderMaxNum();
}

Ref<AssetDownloader> AssetDownloadManager::Find(const std::string& key) const {
    const Ref<AssetDownloader>* downloader = m_Downloading->Find(key);
    return downloader ? *downloader : nullptr;
}

// Finds the key's queued downloader, else takes back its aborted one, else calls `make`. Taking
// the key up again also clears its old error.
Ref<AssetDownloader> AssetDownloadManager::Enqueue(const std::string& key, int priority,
                                                   Ref<AssetDownloader> (*make)()) {
    if (!AssetManager::Options())
        Fail(
            "cannot download {}: the asset manager is not initialised; a script run with --script has it when it is given --data FOLDER",
            key);
    Ref<AssetDownloader> downloader = Find(key);
    if (!downloader) {
        if (!m_Aborting->TryGetValue(key, downloader)) downloader = make();
        m_Aborting->Remove(key);
        m_AllError->Remove(key);
        m_Downloading->Add(key, downloader);
        m_DownloadingKeys->Add(key);
    }
    // Also for one that was aborted since the last step: the new requester must not be told that it has ended.
    if (downloader->IsAbort()) downloader->m_State = AssetDownloader::State::None;
    // The sort waits for the next OnUpdate, which gives the requester time to set Priority. A
    // request of 0 or less asks for no sort, and a new key then stays at the end of the list.
    if (priority > 0) m_SortFlag = true;
    return downloader;
}

Ref<AssetDownloader> AssetDownloadManager::RecoverAbort(const std::string& assetPath) {
    Ref<AssetDownloader> downloader;
    if (!m_Aborting->TryGetValue(assetPath, downloader)) return nullptr;
    m_Aborting->Remove(assetPath);
    m_Downloading->Add(assetPath, downloader);
    m_DownloadingKeys->Add(assetPath);
    m_CurDownloadingKeys->Add(assetPath);
    downloader->Start();
    return downloader;
}

void AssetDownloadManager::SortQueueHandle() {
    // At game time 120 this gives 10119 to the running downloads and to those under "01/".
    const int urgent = Math::ToInt(Time::time()) + kUrgentPriority;
    for (const auto& [key, downloader] : *m_Downloading)
        if (downloader->IsLoading() || XBaseUtility::StartsWithEx(key, "01/")) downloader->Priority = urgent;
}

void AssetDownloadManager::OnUpdate() {
    // Cleared before the pause test, so that a paused manager reports a speed of 0.
    m_SecondByte = 0;
    if (IsPause) return;
    if (std::exchange(m_SortFlag, false)) SortByPriority();
    if (m_DownloadingKeys->Count() == 0 && m_CurDownloadingKeys->Count() == 0) return;

    PromoteOne();
    // Listeners may request or abort downloads and so change the list, hence the copy. Releasing
    // in a second pass also catches, in the same frame, a download that another one's listener has
    // aborted.
    const std::vector<std::string> running = m_CurDownloadingKeys->ToArray();
    for (const std::string& key : running) StepDownload(key);
    for (const std::string& key : running) ReleaseIfEnded(key);
}

void AssetDownloadManager::SortByPriority() {
    SortQueueHandle();
    // Highest first; equal priorities keep their order of request. Sorting stops no running
    // download, it only decides which key PromoteOne reaches first.
    std::ranges::stable_sort(m_DownloadingKeys->items, std::greater(), [this](const std::string& key) {
        const Ref<AssetDownloader> downloader = Find(key);
        return downloader ? downloader->Priority : 0;
    });
}

// Takes the first key that is not already running and then returns. With a limit of 3 and five new
// keys, the third frame fills the last place, and the other two wait until a download is released.
void AssetDownloadManager::PromoteOne() {
    const int limit = MaxDownLoaderCount();
    if (limit != -1 && m_CurDownloadingKeys->Count() >= limit) return;
    for (const std::string& key : *m_DownloadingKeys) {
        const Ref<AssetDownloader> downloader = Find(key);
        const bool isPromoted = m_CurDownloadingKeys->Contains(key);
        if (isPromoted && downloader && downloader->IsLoading()) continue;
        if (!isPromoted) m_CurDownloadingKeys->Add(key);
        if (downloader && downloader->IsPause()) downloader->Start();
        return;
    }
}

void AssetDownloadManager::StepDownload(const std::string& key) {
    const Ref<AssetDownloader> downloader = Find(key);
    if (!downloader) return Log::Error("m_Downloading no exist {0}", key);
    downloader->Update();
    RaiseGuarded(this, "onProgress", downloader->onProgress);
    m_SecondByte += downloader->secondByte;
}

void AssetDownloadManager::ReleaseIfEnded(const std::string& key) {
    const Ref<AssetDownloader> downloader = Find(key);
    if (downloader && !downloader->IsAbort() && !downloader->IsDone()) return;
    m_Downloading->Remove(key);
    m_DownloadingKeys->Remove(key);
    m_CurDownloadingKeys->Remove(key);
    // A key without a downloader has now left the lists, so StepDownload logs it just once.
    if (!downloader) return;

    // The listeners come last, so that one of them can request the same key again.
    RecordOutcome(key, downloader);
    // Dispose clears the event, so the listeners are copied first. Disposing after the call would
    // wipe out what a listener attaches when it requests an aborted key again, as that hands back
    // this same downloader.
    const Event<void()> listeners = downloader->onComplete;
    downloader->Dispose();
    RaiseGuarded(this, "onComplete", listeners);
}

void AssetDownloadManager::RecordOutcome(const std::string& key, const Ref<AssetDownloader>& downloader) {
    // Tested first, because an aborted download has an empty error and would otherwise count as a
    // success.
    if (downloader->IsAbort()) {
        m_Aborting->Set(key, downloader);
    } else if (!downloader->Error().empty()) {
        m_AllError->Set(key, downloader->Error());
    } else {
        m_TotalByteSize += downloader->totalByteSize();
        ++m_DownloadTotalCount;
        m_AlreadyDownlaod->Add(downloader->WebUrl());
    }
}

} // namespace AssetManagement
