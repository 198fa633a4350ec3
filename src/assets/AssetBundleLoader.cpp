/*
 * Takes one bundle from a file or the network to an open archive, a step at a time. The owner
 * calls Update and then IsDone: the first Update picks a source, later ones watch a download, and
 * IsDone notices when the archive request has finished. IsDone also changes state, since it
 * accepts the archive or turns to another source, so a load only moves on while it is being asked.
 * Either m_Finished or a text in m_Error ends the load.
 */
#include "assets/AssetBundleLoader.h"

#include "assets/AssetBundleDownloader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetManager.h"
#include "core/XBaseUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/content/Archive.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

namespace {

// Above the two starting priorities (512 and -1), so that a load at work keeps its place at the
// front when the manager sorts its queue again.
constexpr int kStartedPriority = 0xFFFF;
constexpr int kInterfacePriority = 512;
/// Added to the game time, so that the newest request on demand goes first.
constexpr int kDownloadPriority = 999;

// A plain static would otherwise carry its value past the end of the game.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { AssetBundleLoader::delayTest = 0; });

// Indexed by the enumerator's value, so the names must stay in the order of LoaderType and cover
// all of it: Download is 3, the last.
const char* NameOf(AssetBundleLoader::LoaderType type) {
    constexpr std::array kNames{"None", "Buidling", "LocalSave", "Download"};
    return kNames[size_t(type)];
}

} // namespace

float AssetBundleLoader::delayTest = 0;

// The priority is worked out from the member, because the parameter has been moved from by then.
// That relies on m_AssetBundleName being declared before m_Priority. A name such as "01_x" starts
// at 512, "x" at -1.
AssetBundleLoader::AssetBundleLoader(std::string bundleName)
    : m_AssetBundleName(std::move(bundleName)),
      m_Priority(XBaseUtility::StartsWithEx(m_AssetBundleName, "01") ? kInterfacePriority : -1) {}

int AssetBundleLoader::priority() const {
    return isLoading ? kStartedPriority : m_Priority;
}

Ref<Archive> AssetBundleLoader::assetBundle() const {
    return m_AssetBundleCreateRequest ? m_AssetBundleCreateRequest->archive() : nullptr;
}

// The flag lets the source be chosen once only. An archive that is opening needs no step here, as
// IsDone polls its request.
void AssetBundleLoader::Update() {
    if (!std::exchange(isLoading, true)) {
        startTime = Time::preciseRealtime();
        ChooseSource();
    } else if (m_AssetBundleDownloader) {
        WatchDownload();
    }
}

void AssetBundleLoader::ChooseSource() {
    // A name that leaves the content folders is not opened from there either; its download refuses it with the reason.
    if (!AssetDownloader::IsSafeName(m_AssetBundleName)) return BeginDownload();
    // The saved copy is tried before the built-in one, so a downloaded bundle replaces the
    // built-in one of the same name.
    if (TryLoadSavedCopy()) return;
    const Ref<AssetLoaderOptions> options = AssetManager::Options();
    if (options->GetAssetBundleIsBuildin(m_AssetBundleName)) return LoadBuiltInCopy();
    if (options->GetAssetBundleIsNeeedDownload(m_AssetBundleName)) return BeginDownload();
    // The text in m_Error is enough to end the load: IsDone then answers true and the manager
    // files the bundle under its errors.
    m_Error = Format("AssetBundleLoader::Update Unsigned condition loading {0}", m_AssetBundleName);
    Log::Warning(m_Error);
}

bool AssetBundleLoader::TryLoadSavedCopy() {
    const std::string path = AssetManager::Options()->GetAssetDownloadSavePath(m_AssetBundleName);
    if (!Files::Exists(path)) return false;
    m_LoaderType = LoaderType::LocalSave;
    LoadFile(path);
    return true;
}

void AssetBundleLoader::LoadBuiltInCopy() {
    m_LoaderType = LoaderType::Buidling;
    const std::string converted = AssetManager::Instance()->GetConvertPath(m_AssetBundleName);
    m_isconvert = !converted.empty();
    LoadFile(AssetManager::Options()->GetBuildinAssetPath(m_isconvert ? converted : m_AssetBundleName));
}

// The checksum is looked up by the bundle's own name, whichever path is opened, so a converted
// built-in file is opened with the same value as a downloaded one.
void AssetBundleLoader::LoadFile(const std::string& path) {
    const uint32_t crc = AssetManager::Options()->GetAssetBundleCrc(m_AssetBundleName);
    m_AssetBundleCreateRequest = Archive::OpenFileAsync(path, crc);
}

void AssetBundleLoader::BeginDownload() {
    m_LoaderType = LoaderType::Download;
    // Set here and not in RequestDownloader, so that a download requested again after an abort
    // still counts from its first request.
    startDownloadTime = Time::preciseRealtime();
    RequestDownloader();
}

void AssetBundleLoader::RequestDownloader() {
    const std::string md5 = AssetManager::Options()->GetAssetBundleMd5(m_AssetBundleName);
    // At 120 seconds of game time this gives 1119, ahead of a bundle requested at 100 seconds with
    // 1099.
    const int priority = Math::ToInt(Time::time()) + kDownloadPriority;
    m_AssetBundleDownloader = AssetBundleDownloader::GetAssetBundle(m_AssetBundleName, "", md5, md5, 0, priority);
    // Without this error there would be neither a downloader nor an archive request, and IsDone
    // would answer false for ever.
    if (!m_AssetBundleDownloader)
        m_Error = Format("AssetBundleDownloader error {0} is being downloaded as a plain file", m_AssetBundleName);
}

void AssetBundleLoader::WatchDownload() {
    // A download queue that shares the downloader aborts it when it pauses.
    if (m_AssetBundleDownloader->IsAbort()) return RequestDownloader();
    if (!m_AssetBundleDownloader->IsDone()) return;

    // Clearing the member first stops Update from watching any further and moves GetProgress on to
    // its opening half.
    const std::string error = std::exchange(m_AssetBundleDownloader, nullptr)->Error();
    AssetBundleManager::Instance()->GetAssetBundleLoadInfo(m_AssetBundleName)->downloadTime =
        float(Time::preciseRealtime() - startDownloadTime);
    if (!error.empty()) {
        m_Error = Format("AssetBundleDownloader error {0}", error);
        return;
    }
    // Restarted so that loadTime covers the opening of the file and not the download before it.
    startTime = Time::preciseRealtime();
    LoadFile(AssetManager::Options()->GetAssetDownloadSavePath(m_AssetBundleName));
}

bool AssetBundleLoader::IsDone() {
    // Holds back failures as well as successes: with 2, a load started at second 10 is not done
    // before second 12.
    if (delayTest > 0 && Time::preciseRealtime() - startTime < delayTest) return false;
    if (m_Finished || !m_Error.empty()) return true;
    if (!m_AssetBundleCreateRequest || !m_AssetBundleCreateRequest->isDone()) return false;
    if (assetBundle())
        NoteSuccess();
    else
        CorrectionOfError();
    // Still false when CorrectionOfError has turned to another source, so the owner goes on
    // stepping this loader.
    return m_Finished;
}

void AssetBundleLoader::NoteSuccess() {
    m_Finished = true;
    if (m_CorrectionOfError)
        XLogger::ReportException(
            "本地文件修复成功",
            Format("m_LoaderType={0}  assetBundleName={1}", NameOf(m_LoaderType), m_AssetBundleName), "");
    const auto info = AssetBundleManager::Instance()->GetAssetBundleLoadInfo(m_AssetBundleName);
    // A time already noted stays, so loading the bundle again later does not replace it.
    if (info->loadTime <= 0) info->loadTime = float(Time::preciseRealtime() - startTime);
}

void AssetBundleLoader::CorrectionOfError() {
    m_CorrectionOfError = true;
    if (m_isconvert)
        XLogger::ERROR_Format("Convert转换路径加载失败{0} to {1}", m_AssetBundleName,
                              AssetManager::Instance()->GetConvertPath(m_AssetBundleName));
    else
        XLogger::ERROR_Format("本地文件异常修复 m_LoaderType={0}  assetBundleName={1}", NameOf(m_LoaderType),
                              m_AssetBundleName);

    // A fresh download is the last resort. The finished request is kept, because Error recognises
    // the failure by a request that is done but has no archive.
    if (m_LoaderType == LoaderType::Download) {
        m_Finished = true;
        return;
    }
    m_AssetBundleCreateRequest = nullptr;
    // A saved copy that failed is not looked for again, as the same file would be found. A failed
    // built-in copy does try the saved one, which may have arrived since.
    if (m_LoaderType == LoaderType::LocalSave || !TryLoadSavedCopy()) BeginDownload();
}

std::string AssetBundleLoader::Error() const {
    if (!m_Error.empty()) return m_Error;
    return m_AssetBundleCreateRequest && m_AssetBundleCreateRequest->isDone() && !assetBundle() ? NullError : "";
}

// Asking can move the load on, because IsDone may accept the archive or start the next source.
float AssetBundleLoader::GetProgress() {
    if (IsDone()) return 1;
    if (m_AssetBundleDownloader) return m_AssetBundleDownloader->GetProgress() * 0.5f;
    if (!m_AssetBundleCreateRequest) return 0;
    const float opening = m_AssetBundleCreateRequest->progress();
    // A download fills the first half and the opening the second: a download at 0.6 gives 0.3, and
    // an opening at 0.4 after it gives 0.7.
    return isDownloaderType() ? (opening + 1) * 0.5f : opening;
}

int64_t AssetBundleLoader::GetDownloadReceivedBytes() const {
    if (!isDownloaderType()) return 0;
    // Live bytes while the download runs, then the full listed size once the file is being opened.
    if (m_AssetBundleDownloader) return m_AssetBundleDownloader->bytesReceived;
    return m_AssetBundleCreateRequest ? AssetManager::Options()->GetAssetBundleByteSize(m_AssetBundleName) : 0;
}

void AssetBundleLoader::Dispose() {
    m_AssetBundleName.clear();
    m_AssetBundleCreateRequest = nullptr;
    m_AssetBundleDownloader = nullptr;
}

} // namespace AssetManagement
