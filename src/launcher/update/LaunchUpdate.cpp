/*
 * Runs the content update as a chain of routines, each step awaiting the next through
 * HotUpdateStep. Try turns exceptions into m_ErrorCode and m_ErrorStr, and HotUpdateStep starts
 * nothing more once these are set, so a failure unwinds to StartUpHotUpdate. There a failed
 * attempt ends in OfferRetry, which begins again at StartUpdate, while a successful one saves its
 * lists and then goes to OnUpdateComplete. The version and file objects are shared by the steps
 * and kept across retries.
 */
#include "launcher/update/LaunchUpdate.h"

#include "assets/KeptCopies.h"
#include "assets/XWebFileClient.h"
#include "core/GameSdkData.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "engine/base/Log.h"
#include "engine/base/Workers.h"
#include "engine/host/Device.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "launcher/update/CodePatch.h"
#include "launcher/update/UpdateDownloads.h"
#include "launcher/update/UpdateFiles.h"
#include "launcher/update/UpdateReport.h"
#include "launcher/update/UpdateUtility.h"
#include "launcher/update/UpdateVersions.h"

#include <vector>

using namespace Engine;
using namespace UpdateReport;
using Code = LaunchUpdate::HotUpdateErrorCode;
using Step = LaunchUpdate::HotUpdateStepConst;

namespace {

constexpr int kFramesBeforeAttempt = 3;

// The flag is static and outlives this object, so shutdown puts it back to its default.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { LaunchUpdate::LogEnabled = true; });

std::string NameOf(Code code) {
    switch (code) {
    case Code::RemoteVerDownloaderError: return "RemoteVerDownloaderError";
    case Code::RemoteVerDecodeError: return "RemoteVerDecodeError";
    case Code::RemoteFileListDownloaderError: return "RemoteFileListDownloaderError";
    case Code::RemoteFileListDecodeError: return "RemoteFileListDecodeError";
    case Code::ManifestMD5Error: return "ManifestMD5Error";
    case Code::ManifestDownloaderError: return "ManifestDownloaderError";
    case Code::DownloaderHotUpdateError: return "DownloaderHotUpdateError";
    case Code::None: break;
    }
    return "None";
}

// The names are indexed by the enum's value, so they must stand in the same order as
// HotUpdateStepConst, and a new step needs its name at the same position.
std::string NameOf(Step step) {
    constexpr std::array kNames{"LocalVer",          "RemoteVer",        "AssetsFiles",
                                "RemoteAssetsFiles", "DownloadManifest", "DownloaderHotUpdateAssets"};
    return kNames[size_t(step)];
}

void LogStep(Step step, std::string_view moment) {
    DeveloperLog(Format("LaunchUpdate::HotUpdateStep HotUpdateStepConst.{0}. {1}", NameOf(step), moment));
}

void AnnounceStep(Step step) {
    RecordLogger(Format("HotUpdateStep -> {0}", NameOf(step)));
    LogStep(step, "start");
}

std::string Describe(const Ref<XVersionFile>& version) {
    return version ? Format("Ver = {0} ", UpdateUtility::GetVersionStrInfo(*version)) : "Ver == null ";
}

} // namespace

void LaunchUpdate::OnStart() {
    // Created once here and not in StartUpdate, so a retry works on the same two objects.
    m_Versions = New<UpdateVersions>();
    m_Files = New<UpdateFiles>();
    Guarded(this, "CheckUpdateLoggerSize", CheckUpdateLoggerSize);
    for (const char* record : {"", "", "Start .."}) RecordLogger(record);
    StartUpdate();
}

void LaunchUpdate::StartUpdate() {
    // Must be cleared before the routine starts: HotUpdateStep refuses to run while an error is
    // set, and a retry would fail at once with the old one.
    m_ErrorCode = Code::None;
    m_ErrorStr.clear();
    SetProgress(0);
    XWebFileClient::DeferSyncs();
    StartRoutine(StartUpHotUpdate());
}

Routine LaunchUpdate::StartUpHotUpdate() {
    // The waits come before any step and have no time limit: the permission is tested once a frame
    // until it is granted.
    for (int frame = 0; frame < kFramesBeforeAttempt; ++frame) co_await NextFrame();
    while (!CheckSdCardPermission()) co_await NextFrame();
    if (!XUtility::IsNetworkValid()) RecordLogger(Format("No network: reachability = {0}", Device::reachability()));
    co_await WaitForNetwork();

    // This one call covers the whole chain, as LocalVer leads on to the later steps. It also
    // catches what the steps throw outside their own Try.
    co_await Try(HotUpdateStep(Step::LocalVer));
    // Saving is an attempt of its own: a disk error here leads to the retry alert just as a failed
    // download does.
    if (!hasFailed()) co_await Try(SaveLists());
    if (hasFailed())
        co_await OfferRetry();
    else
        OnUpdateComplete();
}

bool LaunchUpdate::CheckSdCardPermission() {
    return GameSdkData::sdCardPermission;
}

// An UpdateFailure brings its own code. Any other exception is filed under
// DownloaderHotUpdateError and logged here as well. Since nothing is rethrown, the caller
// continues after the await and must look at hasFailed() or go through HotUpdateStep.
Routine LaunchUpdate::Try(Routine work) {
    try {
        co_await work;
    } catch (const UpdateFailure& failure) {
        m_ErrorCode = failure.code;
        m_ErrorStr = failure.what();
    } catch (const std::exception& failure) {
        m_ErrorCode = Code::DownloaderHotUpdateError;
        m_ErrorStr = failure.what();
        XLogger::ERROR(m_ErrorStr);
    }
}

Routine LaunchUpdate::OfferRetry() {
    const std::string code = NameOf(m_ErrorCode);
    // The alert is opened first but awaited last, so the tip and the report go out while it is
    // showing and do not depend on the press.
    const Routine press =
        OpenAlert(TextOf(UpdateText::UpdateFailed, code + "\n" + m_ErrorStr), UpdateText::RetryButton);
    UpdateUtility::ShowTextTip(TextOf(UpdateText::FailureTip, code));
    XLogger::ReportException("更新检查异常", code, m_ErrorStr);
    co_await press;
    StartUpdate();
}

// The gate between steps. After a failure it logs the reason and returns an empty routine, so the
// awaiting steps finish one after another without starting more work.
Routine LaunchUpdate::HotUpdateStep(Step step) {
    if (hasFailed()) {
        RecordLogger(Format("HotUpdateStep -> m_ErrorCode = {0}   m_ErrorStr = {1}", NameOf(m_ErrorCode), m_ErrorStr));
        return {};
    }
    switch (step) {
    case Step::LocalVer: return LocalVerStep();
    case Step::RemoteVer: return RemoteVerStep();
    case Step::AssetsFiles: return AssetsFilesStep();
    case Step::RemoteAssetsFiles: return RemoteAssetsFilesStep();
    case Step::DownloadManifest: return DownloadManifestStep();
    case Step::DownloaderHotUpdateAssets: return DownloadAssetsStep();
    }
    return {};
}

Routine LaunchUpdate::LocalVerStep() {
    m_Versions->CheckLocalVersion();
    SetProgress(0.1f, TextOf(UpdateText::LocalVersion));
    RecordLogger(Format("HotUpdateStep -> {0}  p_IsCheckUpdate = {1} {2}", NameOf(Step::LocalVer), p_IsCheckUpdate,
                        Describe(m_Versions->local())));
    // With checking off, the local lists are read and the chain ends here: no remote step runs and
    // no files are collected for download.
    const Routine next = p_IsCheckUpdate ? HotUpdateStep(Step::RemoteVer) : m_Files->CheckLocalAssetFiles();
    co_await next;
}

Routine LaunchUpdate::RemoteVerStep() {
    LogStep(Step::RemoteVer, "start");
    // The failure is kept, not thrown, so the progress and the "end" line below still follow. The
    // next HotUpdateStep then stops the chain. The list and manifest steps work the same way.
    co_await Try(m_Versions->CheckRemoteVersionRoutine());
    SetProgress(0.2f);
    RecordLogger(Format("HotUpdateStep -> {0} p_IsCheckUpdate = {1} {2}", NameOf(Step::RemoteVer), p_IsCheckUpdate,
                        Describe(m_Versions->remote())));
    LogStep(Step::RemoteVer, "end");
    co_await HotUpdateStep(Step::AssetsFiles);
}

Routine LaunchUpdate::AssetsFilesStep() {
    LogStep(Step::AssetsFiles, "start");
    co_await m_Files->CheckLocalAssetFiles();
    SetProgress(0.3f, TextOf(UpdateText::LocalLists));
    LogStep(Step::AssetsFiles, "end");
    // Without a valid local list the remote one is needed even if the version is unchanged. When
    // both are in order, the list and the manifest are skipped and the chain goes straight to the
    // assets.
    const bool hasChanged = !m_Files->GetValidFiles() || m_Versions->isVerChange();
    RecordLogger(Format("HotUpdateStep -> {0} isVerChange = {1}", NameOf(Step::AssetsFiles), hasChanged));
    co_await HotUpdateStep(hasChanged ? Step::RemoteAssetsFiles : Step::DownloaderHotUpdateAssets);
}

Routine LaunchUpdate::RemoteAssetsFilesStep() {
    AnnounceStep(Step::RemoteAssetsFiles);
    // remote() can be used without a test because a failed version check never gets past
    // HotUpdateStep. DownloadManifestStep relies on the same.
    co_await Try(m_Files->CheckRemoteAssetFilesRoutine(m_Versions->remote()->p_files_md5));
    SetProgress(0.4f);
    LogStep(Step::RemoteAssetsFiles, "end");
    co_await HotUpdateStep(Step::DownloadManifest);
}

Routine LaunchUpdate::DownloadManifestStep() {
    AnnounceStep(Step::DownloadManifest);
    co_await Try(UpdateDownloads::CheckDownloadMainfest(m_Versions->remote()->p_manifest_md5));
    SetProgress(0.5f);
    LogStep(Step::DownloadManifest, "end");
    co_await HotUpdateStep(Step::DownloaderHotUpdateAssets);
}

Routine LaunchUpdate::DownloadAssetsStep() {
    AnnounceStep(Step::DownloaderHotUpdateAssets);
    // Fills the foreground and background lists, so it must precede the counts below and the
    // download.
    co_await m_Files->CollectNeedDownloadFiles();
    SetProgress(1);
    LogStep(Step::DownloaderHotUpdateAssets, "end");

    const int now = m_Files->foreground()->Count(), later = m_Files->background()->Count();
    const int total = m_Files->GetValidFiles()->p_FileCount;
    UpdateUtility::ShowTextTip(TextOf(UpdateText::CountsTip, now, later, m_Files->bringsCodePatch(), total));
    DeveloperLog(Format("m_UpdateNeedDownload:{0} m_BackgroundNeedDownload:{1} m_LaunchDllUpdate:{2} m_RemoteFiles:{3}",
                        now, later, m_Files->bringsCodePatch(), total));
    // Only the foreground files are awaited. The background ones are left to OnUpdateComplete.
    co_await Try(UpdateDownloads::DownloadUpdateAssets(sceneObject(), m_Files->foreground()));
    SetProgress(1);
}

Routine LaunchUpdate::SaveLists() {
    RecordLogger("StartUpHotUpdate -> finish..");
    // The files go first, since the list vouches for them. The version comes last: saved without its list, it would
    // make the next start take the built-in list for current. The record of kept scripts goes before the list, which
    // would otherwise declare their older copies current.
    std::vector<std::function<void()>> writes{m_Files->SyncPlacedFiles()};
    if (p_IsCheckUpdate) writes.push_back(AssetManagement::KeptCopies::Save(m_Files->keptCopies()));
    // An empty function means that there is no list to save, and then the version is not saved
    // either.
    if (std::function<void()> list = m_Files->SaveRemoteList()) {
        writes.push_back(std::move(list));
        writes.push_back(m_Versions->SaveRemoteVersion());
    }
    // Each waits for the disk, which the loading screen need not do.
    std::future<void> saving = Workers::Run([writes = std::move(writes)] {
        // The writes run strictly in order, and one that throws prevents those after it. If the
        // list cannot be written, for instance, the version is not saved and the next start sees
        // the old one.
        for (const std::function<void()>& write : writes) write();
    });
    while (!Workers::IsReady(saving)) co_await NextFrame();
    // Brings an exception from the worker back to this routine, where the surrounding Try records
    // it.
    saving.get();
}

void LaunchUpdate::OnUpdateComplete() {
    UpdateUtility::ShowTextTip(TextOf(UpdateText::CompleteTip));
    // When the start must stop, neither the callback nor the background download is run.
    if (!TendCodePatch()) return;
    onUpdateComplete();
    // Comes after the callback, so the files that can wait are not queued before the game has been
    // told that its content is ready.
    if (p_IsCheckUpdate) UpdateDownloads::LaunchBackgroundDownloader(m_Files->background());
}

bool LaunchUpdate::TendCodePatch() {
    const bool isDllUpdate = XConfig::defaultConfig()->isDllUpdate();
    RecordLogger(Format("OnUpdateComplete -> m_LaunchDllUpdate:{0} XConfig.defaultConfig.isDllUpdate:{1}",
                        m_Files->bringsCodePatch(), isDllUpdate));
    // With this setting off, a patch archive may have been downloaded but is neither installed nor
    // checked.
    if (!isDllUpdate) return true;
    // The meaning is inverted: InitNativeCode returns true when the start must stop, this method
    // when it goes on. If it asks for a restart, it still returns false and the start continues
    // until the restart takes effect.
    if (m_Files->bringsCodePatch()) return !CodePatch::InitNativeCode();
    Log::Info("No new code patch: checking the installed one");
    // Started but not awaited, so this check does not delay the start.
    StartRoutine(UpdateVersions::Check00RemoteVersionRoutine());
    return true;
}
