#include "launcher/update/UpdateDownloads.h"

#include "assets/BackgroundDownloadQueue.h"
#include "core/AssetDefine.h"
#include "core/GameSdkData.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "launcher/update/UpdateReport.h"
#include "launcher/update/UpdateUtility.h"

namespace UpdateDownloads {

using namespace Engine;
using namespace AssetManagement;
using namespace UpdateReport;
using Code = UpdateFailure::Code;
using FileList = XAssetsFiles::FileList;

namespace {

/// A size as the player is told it.
std::string ShownSize(int64_t bytes) {
    return XUtility::FormatBytes(double(XConfig::defaultConfig()->downloadSizeFactor()) * double(bytes));
}

Ref<AssetFileDownloadQueue> AddQueue(SceneObject& host, const Ref<FileList>& files) {
    const auto queue = host.AddComponent<AssetFileDownloadQueue>();
    const WeakRef<AssetFileDownloadQueue> weak = queue;
    queue->onBeginStep.Add([weak] { RecordLogger("Begin " + weak->currentDownloader()->WebUrl()); });
    queue->onEndStep.Add([weak] {
        const auto downloader = weak->currentDownloader();
        const std::string error = downloader->Error();
        RecordLogger("End " + downloader->WebUrl() + (error.empty() ? "" : " Error=" + error));
    });
    queue->errorPause = true;
    queue->SetFiles(files);
    RecordLogger(Format("HotUpdateStep ->  {0}  count={1} totalSize={2}.", "DownloadUpdateAssets",
                        queue->totalFileCount(), XUtility::FormatBytes(queue->bytesTotal())));
    return queue;
}

/// Gives the bar's new value, which is never below the last, although a file that is tried again counts from 0.
float ShowDownload(const AssetFileDownloadQueue& queue, float shown) {
    const int64_t total = queue.bytesTotal(), received = std::min(queue.bytesReceived(), total);
    const int count = queue.totalFileCount();
    if (total > 0) shown = std::max(shown, float(double(received) / double(total)));
    SetProgress(shown, TextOf(UpdateText::Downloading, ShownSize(received), ShownSize(total),
                              std::clamp(queue.currentFileIdx() + 1, 0, count), count,
                              XUtility::FormatBytes(queue.downloadSpeed())));
    return shown;
}

[[noreturn]] void FailDownload(const AssetFileDownloadQueue& queue) {
    XLogger::ReportException("更新下载异常", queue.currentFS()->path, queue.error());
    throw UpdateFailure(Code::DownloaderHotUpdateError, TextOf(UpdateText::DownloadFailed));
}

void RecordBackground(const FileList& files, bool isOn) {
    Map<int, int> countsByTag;
    int64_t bytes = 0;
    for (const auto& file : files) {
        ++countsByTag[file->tag];
        bytes += file->size;
    }
    RecordLogger(Format("HotUpdateStep -> {0} count={1} totalSize={2}. backgroundDownload={3}",
                        "LaunchBackgroundDownloader", files.Count(), XUtility::FormatBytes(bytes), isOn));
    for (const auto& [tag, count] : countsByTag) RecordLogger(Format("tag={0} count={1}", tag, count));
}

} // namespace

Routine CheckDownloadMainfest(std::string digest) {
    const auto downloader = AssetFileThreadDownloader::Get(AssetDefine::AssetManifestName, "", digest, "", 0, 0);
    while (!downloader->IsDone()) {
        SetProgress(0.4f + 0.1f * downloader->progress(), TextOf(UpdateText::RemoteLists));
        co_await NextFrame();
    }
    co_await NextFrame();
    if (downloader->Error().empty()) co_return;

    const std::string detail = Format("LaunchUpdate::CheckDownloadMainfest() downloader err ! path={0} error={1}",
                                      downloader->WebUrl(), downloader->Error());
    XLogger::ERROR(detail);
    const bool isDamaged = downloader->state() == AssetDownloader::State::ErrorMd5;
    throw UpdateFailure(isDamaged ? Code::ManifestMD5Error : Code::ManifestDownloaderError, detail);
}

Routine DownloadUpdateAssets(Ref<SceneObject> host, Ref<FileList> files) {
    if (files->Count() == 0) {
        RecordLogger(Format("HotUpdateStep ->  {0}  count={1} ", "DownloadUpdateAssets", 0));
        co_return;
    }
    const Ref<AssetFileDownloadQueue> queue = AddQueue(*host, files);
    const UpdateText question = XUtility::IsNetworkWifi() ? UpdateText::ConfirmOnWifi : UpdateText::ConfirmOnCarrier;
    co_await OpenAlert(TextOf(question, ShownSize(queue->bytesTotal())), UpdateText::SureButton);

    queue->StartDownload();
    for (float shown = 0; !queue->isDone();) {
        if (queue->isPause()) {
            if (XUtility::IsNetworkValid()) FailDownload(*queue);
            co_await WaitForNetwork();
            queue->StartDownload();
        }
        shown = ShowDownload(*queue, shown);
        co_await NextFrame();
    }
}

void LaunchBackgroundDownloader(const Ref<FileList>& files) {
    const bool isOn = XConfig::defaultConfig()->backgroundDownload();
    UpdateUtility::ShowTextTip(TextOf(UpdateText::BackgroundTip, Format("{0} {1}", files->Count(), isOn)));
    BackgroundDownloadQueue::Instance()->SetFiles(files);
    RecordBackground(*files, isOn);
    if (isOn && !GameSdkData::IsIosVerify()) BackgroundDownloadQueue::Instance()->StartAutoDownload();
}

} // namespace UpdateDownloads
