/*
 * Finds out which content version the device holds and which one the server offers, and whether
 * the two differ enough for a fetch. The local check comes first and settles for the downloaded
 * record or the built-in one; the remote routine then downloads its record and replaces the
 * current version shared through XAssetsFiles. Both records stay in the object, where isVerChange
 * compares them with each other and with the digests of the files on the device. The code patch
 * check shares only the request helpers and touches neither record.
 */
#include "launcher/update/UpdateVersions.h"

#include "assets/XAssetsFiles.h"
#include "assets/XWebFileClient.h"
#include "core/AssetDefine.h"
#include "core/LocalCacheUtility.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Encoding.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Time.h"
#include "launcher/update/Bootstrap.h"
#include "launcher/update/CodePatch.h"
#include "launcher/update/UpdateFiles.h"
#include "launcher/update/UpdateReport.h"
#include "launcher/update/UpdateUtility.h"
#include "script/SignedCode.h"

using namespace Engine;
using namespace UpdateReport;
using AssetManagement::AssetDefine;

namespace {

constexpr const char* kVersionFile = "version.txt";

std::string External(const std::string& name) {
    return AssetDefine::ExternalSDCardsPath() + name;
}

void ShowTip(UpdateText id) {
    UpdateUtility::ShowTextTip(TextOf(id));
}

// Tells three cases apart by the built-in asset path saved at an earlier start. The same path is a
// normal start, no saved path a first installation, and a different path an installation over an
// older one, the only case that deletes the patch archive.
void DetectInstallation() {
    const std::string firstPath = LocalCacheUtility::GetString(LaunchUpdate::FIRST_PACK);
    const std::string path = AssetDefine::BuildinAssetPath();
    XLogger::INFO("firstPath:" + firstPath);
    if (firstPath == path) return XLogger::INFO("正常打开");

    // Saved for both remaining cases, so the next start from the same path ends at the comparison
    // above.
    LocalCacheUtility::SaveString(LaunchUpdate::FIRST_PACK, path);
    if (firstPath.empty()) return XLogger::INFO("首次装包");
    XLogger::INFO("覆盖安装" + path);
    XLogger::INFO("firstPath:" + LocalCacheUtility::GetString(LaunchUpdate::FIRST_PACK));
    Files::Delete(External(CodePatch::ArchiveName()));
}

/// The query only gets the request past caches, which is why it never repeats.
Ref<HttpRequest> RequestFresh(const std::string& name) {
    const std::string url = Url::Join(AssetDefine::RemoteDownloadUrl, name) + "?v=" + Url::FreshnessStamp();
    const Ref<HttpRequest> request = HttpRequest::Get(url);
    // Sending does not wait for the answer: the callers poll the request or await it.
    request->Send();
    return request;
}

// The code patch check logs through this too, so the url, not the method named in the text, tells
// which request failed.
void LogFailedRequest(const std::string& url, const std::string& error) {
    XLogger::ERROR_Format(
        "LaunchUpdate::CheckRemoteVersionCoroutine() remote version download error ! remoteVerUrl={0} error={1} url={2}",
        url, error, url);
}

// Ask only once the request is done. Success means no more than an empty error text; an empty body
// still counts as arrived.
bool HasArrived(const HttpRequest& request) {
    if (!request.error().empty()) LogFailedRequest(request.url(), request.error());
    return request.error().empty();
}

/// False when there is no such file.
bool ExternalDiffers(const std::string& name, const std::string& expected, std::string_view recordFormat) {
    // A missing file is no difference, which leaves the decision to the later comparisons in
    // isVerChange.
    if (!Files::Exists(External(name))) return false;
    const std::string digest = XFileUtility::FileMd5(External(name));
    if (digest != expected) RecordLogger(Format(recordFormat, digest, expected));
    return digest != expected;
}

// Two records match when both revision numbers and both digests do; a difference in any other
// field does not lead to a fetch.
bool NameSameContent(const XVersionFile& a, const XVersionFile& b) {
    return a.p_DevVersion.svnVer == b.p_DevVersion.svnVer && a.p_ArtVersion.svnVer == b.p_ArtVersion.svnVer &&
           a.p_files_md5 == b.p_files_md5 && a.p_manifest_md5 == b.p_manifest_md5;
}

} // namespace

void UpdateVersions::CheckLocalVersion() {
    ShowTip(UpdateText::CheckingVersionTip);
    DeveloperLog("LaunchUpdate::CheckVersion. begin");
    DetectInstallation();
    // The built-in record is read only when the external one is missing, empty or unreadable. If
    // that fails as well, the local record stays as it was, possibly none.
    if (!ReadExternalVersion()) ReadBuiltInVersion();
    DeveloperLog("LaunchUpdate::CheckVersion. end");
    XAssetsFiles::set_s_CurrentVersion(m_LocalVersion);
    UpdateUtility::SetUIVersionInfo(m_LocalVersion, nullptr);
}

bool UpdateVersions::ReadExternalVersion() {
    const std::string path = External(kVersionFile);
    if (!Files::Exists(path)) return false;
    // Declared outside the try block so that the handler can quote what was read; it is still
    // empty there if the reading itself failed.
    std::string text;
    try {
        text = Files::ReadText(path);
        if (!text.empty()) {
            // The assignment happens only after decoding has succeeded, so a throw leaves the
            // previous record in place.
            m_LocalVersion = UpdateUtility::DeVersion(text, path);
            return true;
        }
        XLogger::INFO_Format("LaunchUpdate::CheckVersion() sdcard version is Empty ! path={0}", path);
        ShowTip(UpdateText::EmptyExternalVersionTip);
    } catch (const std::exception& failure) {
        XLogger::INFO_Format("LaunchUpdate::CheckVersion() sdcard version decode error ! path={0} error={1} data={2}",
                             path, failure, Excerpt(text));
        ShowTip(UpdateText::BadExternalVersionTip);
    }
    return false;
}

// Reports nothing to its caller: after a failure the start goes on without a new local record, and
// isVerChange answers true when there is none.
void UpdateVersions::ReadBuiltInVersion() {
    DeveloperLog(Format("LaunchUpdate::CheckVersion() load buildin version ! path={0}", External(kVersionFile)));
    const std::string path = AssetDefine::BuildinAssetPath() + kVersionFile;
    std::string error;
    const std::string text = XFileUtility::ReadStreamingFile(path, error);
    if (!error.empty()) return;
    if (text.empty()) {
        ShowTip(UpdateText::EmptyBuiltInVersionTip);
        return XLogger::INFO_Format("LaunchUpdate::CheckVersion() buildin version error ! path={0} error={1}", path,
                                    "content is Empty");
    }
    try {
        m_LocalVersion = UpdateUtility::DeVersion(text, path);
    } catch (const std::exception& failure) {
        ShowTip(UpdateText::BadBuiltInVersionTip);
        XLogger::INFO_Format("LaunchUpdate::CheckVersion() buildin version decode error! path={0} error={1} data={2}",
                             path, failure, Excerpt(text));
    }
}

Routine UpdateVersions::CheckRemoteVersionRoutine() {
    const Ref<HttpRequest> request = RequestFresh(kVersionFile);
    RecordLogger(request->url());
    // A server that sends nothing would hold the start for good: it gets the time of the content downloads.
    float secondsWithoutByte = 0;
    // Only silence is timed, not the whole download: a changed byte count sets the seconds back to
    // 0, so a slow but steady transfer may take as long as it needs. The wait for the first byte
    // counts as silence, because lastBytes starts at 0.
    for (int64_t lastBytes = 0; !request->isDone();) {
        const int64_t bytes = request->downloadedBytes();
        secondsWithoutByte = bytes == lastBytes ? secondsWithoutByte + Time::unscaledDeltaTime() : 0;
        lastBytes = bytes;
        if (secondsWithoutByte >= XWebFileClient::TIME_OUT_VALUE) {
            // The request is stopped before the throw, since nothing waits for it afterwards.
            request->Abort();
            LogFailedRequest(request->url(), Format("no byte came for {0} seconds", XWebFileClient::TIME_OUT_VALUE));
            throw UpdateFailure(UpdateFailure::Code::RemoteVerDownloaderError);
        }
        // This step fills the part of the bar from 0.1 to 0.2: a request that is half done shows
        // 0.15.
        SetProgress(0.1f + 0.1f * request->progress(), TextOf(UpdateText::RemoteVersion));
        co_await NextFrame();
    }
    if (!HasArrived(*request)) throw UpdateFailure(UpdateFailure::Code::RemoteVerDownloaderError);

    // The outcome is kept and thrown last, so the current version and the display are updated
    // either way. After a failed decoding they get the record of an earlier attempt, or none.
    const bool isDecoded = DecodeRemoteVersion(request->text(), request->url());
    XAssetsFiles::set_s_CurrentVersion(m_RemoteVersion);
    UpdateUtility::SetUIVersionInfo(m_LocalVersion, m_RemoteVersion);
    if (!isDecoded) throw UpdateFailure(UpdateFailure::Code::RemoteVerDecodeError);
}

// Logs its failures and returns false instead of throwing; the caller turns that into
// RemoteVerDecodeError. The record is replaced only by a text that decodes.
bool UpdateVersions::DecodeRemoteVersion(const std::string& text, const std::string& url) {
    if (text.empty()) {
        XLogger::ERROR_Format(
            "LaunchUpdate::CheckRemoteVersionCoroutine() remote version content is Empty ! path={0} error={1} url={2}",
            url, "content is Empty", url);
        return false;
    }
    try {
        m_RemoteVersion = UpdateUtility::DeVersion(text, url);
        return true;
    } catch (const std::exception& failure) {
        XLogger::INFO_Format(
            "LaunchUpdate::CheckRemoteVersionCoroutine() remote version decode error! path={0} error={1} data={2}", url,
            failure, Excerpt(text));
        return false;
    }
}

// The checks run from cheap to costly and stop at the first that settles the answer, so the log
// may show just one of several differences. With neither file on the device, the two records alone
// decide.
bool UpdateVersions::isVerChange() const {
    constexpr const char* kList = UpdateFiles::kListArchive;
    constexpr const char* kManifest = AssetDefine::AssetManifestName;
    // A list archive without its manifest is an incomplete set, so it calls for a fetch whatever
    // the records say.
    if (Files::Exists(External(kList)) && !Files::Exists(External(kManifest))) return true;
    // Also guards the uses of the remote record below.
    if (!m_RemoteVersion) return true;
    return ExternalDiffers(kList, m_RemoteVersion->p_files_md5, "p_files_md5: {0} -> {1}") ||
           ExternalDiffers(kManifest, m_RemoteVersion->p_manifest_md5, "p_manifest_md5: {0} -> {1}") ||
           !m_LocalVersion || !NameSameContent(*m_LocalVersion, *m_RemoteVersion);
}

// Needs a remote record, so call it only after one has been decoded. Path and text are captured by
// value here, so the returned work uses neither this object nor the record, and a later change of
// the record does not alter what is written.
std::function<void()> UpdateVersions::SaveRemoteVersion() const {
    return
        [path = External(kVersionFile), text = m_RemoteVersion->ToJson()] { Files::WriteDurably(path, AsBytes(text)); };
}

Routine UpdateVersions::Check00RemoteVersionRoutine() {
    const std::string name = "00/natbin_md5_" + Bootstrap::get_arch_abi() + ".txt";
    const Ref<HttpRequest> list = RequestFresh(name);
    // One request after the other: the signature is not asked for when the list did not come.
    co_await list;
    if (!HasArrived(*list)) co_return;
    const Ref<HttpRequest> signature = RequestFresh(name + SignedCode::kSignatureExtension);
    co_await signature;
    if (!HasArrived(*signature)) co_return;
    // The signature is checked over the bytes as received, before the text is stored or used. A
    // list that fails here changes nothing.
    if (!SignedCode::Verify(name, list->data(), signature->data())) {
        LogFailedRequest(list->url(), "not signed by the publisher");
        co_return;
    }
    // The list must be in its shared place before the check of the installed patch starts.
    XAssetsFiles::s_nativeCodeMd5 = list->text();
    Log::Info("The code patch's digest list: {0}", list->text());
    CodePatch::CheckNativeCode();
}
