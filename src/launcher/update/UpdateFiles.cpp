#include "launcher/update/UpdateFiles.h"

#include "assets/AssetFileThreadDownloader.h"
#include "assets/AssetManager.h"
#include "assets/KeptCopies.h"
#include "assets/XWebFileClient.h"
#include "core/AssetDefine.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Workers.h"
#include "engine/content/Archive.h"
#include "engine/host/Application.h"
#include "launcher/update/Bootstrap.h"
#include "launcher/update/FileComparison.h"
#include "launcher/update/FileListReader.h"
#include "launcher/update/UpdateReport.h"
#include "launcher/update/UpdateUtility.h"

using namespace Engine;
using namespace AssetManagement;
using namespace UpdateReport;
using Code = UpdateFailure::Code;

namespace {

std::string ExternalListPath() {
    return AssetDefine::ExternalSDCardsPath() + UpdateFiles::kListArchive;
}

[[noreturn]] void FailAttempt(Code code, const std::string& detail) {
    XLogger::ERROR(detail);
    throw UpdateFailure(code, detail);
}

/// Reads a finished download and deletes it.
Bytes TakeDownload(const AssetDownloader& downloader) {
    std::string error = downloader.Error();
    try {
        if (error.empty()) {
            Bytes bytes = Files::ReadBytes(downloader.DownloadPath());
            Files::Delete(downloader.DownloadPath());
            return bytes;
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    FailAttempt(Code::RemoteFileListDownloaderError,
                Format("LaunchUpdate::CheckRemoteAssetFilesCoroutine() downloader err ! path={0} error={1}",
                       downloader.WebUrl(), error));
}

std::vector<FileComparison::Entry> PlainEntries(const Ref<XAssetsFiles>& list) {
    std::vector<FileComparison::Entry> entries;
    if (!list) return entries;
    entries.reserve(list->p_AllFiles->Count());
    for (const auto& file : *list->p_AllFiles)
        entries.push_back({file->path, file->md5, file->size, file->tag, file->options});
    return entries;
}

Ref<UpdateFiles::FileList> Pick(const UpdateFiles::FileList& files, const std::vector<int>& indices) {
    const auto picked = New<UpdateFiles::FileList>();
    for (const int index : indices) picked->Add(files[index]);
    return picked;
}

} // namespace

Routine UpdateFiles::CheckLocalAssetFiles() {
    DeveloperLog("LaunchUpdate::CheckLocalFileList. start");
    if (Files::Exists(ExternalListPath())) co_await ReadExternalList();
    co_await ReadBuiltInList();
    DeveloperLog("LaunchUpdate::CheckLocalFileList. end");
}

Routine UpdateFiles::ReadExternalList() {
    const std::string path = ExternalListPath();
    const auto reader = New<FileListReader>();
    co_await reader->ReadArchive(path);
    if (reader->list())
        XAssetsFiles::s_CurrentAssets = m_LocalFiles = reader->list();
    else if (reader->error().empty())
        XLogger::DEBUG_Format("LaunchUpdate::CheckLocalFileList() sdcard assetFiles is Empty ! path={0}", path);
    else
        XLogger::DEBUG_Format(
            "LaunchUpdate::CheckLocalFileList() sdcard assetFiles decode error ! path={0} error={1} data={2}", path,
            reader->error(), reader->excerpt());
}

Routine UpdateFiles::ReadBuiltInList() {
    DeveloperLog(Format("LaunchUpdate::CheckLocalFileList() load buildin assetFiles ! path={0}", ExternalListPath()));
    const std::string path = AssetDefine::BuildinAssetPath() + kListArchive;
    const auto reader = New<FileListReader>();
    co_await reader->ReadArchive(path);
    if (reader->list()) {
        XAssetsFiles::s_BuildingtAssets = m_BuildinFiles = reader->list();
        if (!XAssetsFiles::s_CurrentAssets) XAssetsFiles::s_CurrentAssets = m_BuildinFiles;
    } else if (reader->error().empty()) {
        XLogger::DEBUG_Format("LaunchUpdate::CheckLocalFileList() buildin assetFiles error ! path={0} error={1}", path,
                              "content is Empty");
    } else {
        XLogger::DEBUG_Format(
            "LaunchUpdate::CheckLocalFileList() buildin version decode error! path={0} error={1} data={2}", path,
            reader->error(), reader->excerpt());
    }
}

Routine UpdateFiles::CheckRemoteAssetFilesRoutine(std::string digest) {
    const std::string savePath = AssetManager::Options()->GetAssetDownloadSavePath("files.dtemp");
    const auto downloader = AssetFileThreadDownloader::Get(kListArchive, savePath, digest, digest, 0, 0);
    while (!downloader->IsDone()) {
        SetProgress(0.3f + 0.1f * downloader->progress(), TextOf(UpdateText::RemoteLists));
        co_await NextFrame();
    }
    const Routine decoding = DecodeRemoteList(TakeDownload(*downloader), downloader->WebUrl());
    co_await decoding;
}

Routine UpdateFiles::DecodeRemoteList(Bytes archive, std::string url) {
    const std::optional<std::string> text = UpdateUtility::ReadAssetList(Archive::OpenMemory(archive));
    if (!text)
        XLogger::ERROR_Format("LaunchUpdate::CheckRemoteAssetFilesCoroutine() path={0} error={1}", url, "no archive");
    const auto reader = New<FileListReader>();
    co_await reader->ReadText(text.value_or(""));
    if (!reader->error().empty())
        FailAttempt(
            Code::RemoteFileListDecodeError,
            Format("LaunchUpdate::CheckRemoteAssetFilesCoroutine() remote assetFiles decode error! path={0} error={1} "
                   "data={2}",
                   url, reader->error(), reader->excerpt()));
    if (!reader->list())
        FailAttempt(
            Code::RemoteFileListDecodeError,
            Format("LaunchUpdate::CheckRemoteAssetFilesCoroutine() remote assetFiles content is Empty ! path={0} "
                   "error={1}",
                   url, "content is Empty"));
    XAssetsFiles::s_CurrentAssets = m_RemoteFiles = reader->list();
    m_RemoteFilesBytes = std::move(archive);
}

Ref<XAssetsFiles> UpdateFiles::GetValidFiles() const {
    return m_RemoteFiles ? m_RemoteFiles : m_LocalFiles ? m_LocalFiles : m_BuildinFiles;
}

Routine UpdateFiles::CollectNeedDownloadFiles() {
    const auto comparison = std::make_shared<FileComparison>();
    comparison->folder = AssetDefine::ExternalSDCardsPath();
    comparison->abi = Bootstrap::get_arch_abi();
    comparison->downloadTag = XConfig::defaultConfig()->initDownloadTag();
    comparison->isDebugBuild = Application::isDebugBuild();
    RecordLogger(Format("HotUpdateStep -> {0}  downloadTag={1}.", "CollectNeedDownloadFiles", comparison->downloadTag));

    // Copying a long list takes a good part of a frame, so each has its own.
    comparison->builtIn = PlainEntries(m_BuildinFiles);
    co_await NextFrame();
    const Ref<XAssetsFiles> local = m_LocalFiles ? m_LocalFiles : m_BuildinFiles;
    comparison->local = PlainEntries(local);
    comparison->kept = KeptCopies::Read(local);
    co_await NextFrame();
    const Ref<XAssetsFiles> current = GetValidFiles();
    comparison->current = PlainEntries(current);

    const float total = float(std::max(current->p_AllFiles->Count(), 1));
    DeveloperLog("LaunchUpdate::CollectNeedDownloadFiles. start");
    std::future<FileComparison::Result> running = Workers::Run([comparison] { return comparison->Run(); });
    while (!Workers::IsReady(running)) {
        const float part = float(comparison->handledCount()) / total;
        SetProgress(0.5f + 0.5f * part, TextOf(UpdateText::Comparing, part * 100));
        co_await NextFrame();
    }
    const FileComparison::Result result = running.get();
    DeveloperLog("LaunchUpdate::CollectNeedDownloadFiles. end");
    SetProgress(1, TextOf(UpdateText::Comparing, 100));

    m_UpdateNeedDownload = Pick(*current->p_AllFiles, result.foreground);
    m_BackgroundNeedDownload = Pick(*current->p_AllFiles, result.background);
    m_LaunchDllUpdate |= result.bringsCodePatch;
    m_KeptCopies = result.kept;
    XWebFileClient::HoldUntilSynced(result.vouched);
}

std::function<void()> UpdateFiles::SyncPlacedFiles() const {
    // The comparison has deleted stale copies in the folders of the files to fetch.
    std::set<std::string> folders;
    const std::string root = AssetDefine::ExternalSDCardsPath();
    for (const Ref<FileList>& files : {m_UpdateNeedDownload, m_BackgroundNeedDownload}) {
        for (const auto& file : *files) folders.insert(Paths::Folder(root + file->path));
    }
    return [folders = std::move(folders)] { XWebFileClient::SyncDeferred(folders); };
}

std::function<void()> UpdateFiles::SaveRemoteList() const {
    if (!m_RemoteFiles) return nullptr;
    return [path = ExternalListPath(), bytes = m_RemoteFilesBytes] { Files::WriteDurably(path, bytes); };
}
