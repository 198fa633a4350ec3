#include "launcher/update/UpdateUtility.h"

#include "assets/XAssetsFiles.h"
#include "core/XConfig.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "engine/host/Application.h"
#include "engine/scene/Guarded.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "launcher/update/FileListReader.h"
#include "launcher/update/UpdateReport.h"
#include "ui/widgets/SystemTipGUI.h"

using namespace Engine;

namespace {

constexpr size_t kBuildLabelLength = 6;
constexpr const char* kVersionAsset = "version";

std::string FirstAssetName(const Archive& archive) {
    const std::vector<std::string> names = archive.GetAssetNames();
    return names.empty() ? "" : names.front();
}

std::string TakeText(Archive& archive, const Ref<TextAsset>& asset) {
    std::string text = asset ? asset->text() : "";
    archive.Unload(true);
    return text;
}

/// The device's revision, and in green the server's where that is another.
std::string Revisions(XVersionFile::VersionStruct XVersionFile::*part, const Ref<XVersionFile>& local,
                      const Ref<XVersionFile>& server) {
    if (!local) return "";
    const std::string& own = (*local.*part).svnVer;
    const std::string& newest = server ? (*server.*part).svnVer : own;
    return Format(".{0}", own) + (newest == own ? "" : Format("<color=#00ff00> - {0}</color>", newest));
}

std::string BuildLabel(const XConfig& config) {
    if (config.testDownloadUrls().empty()) return "";
    const std::string& address = config.testDownloadUrls().front();
    const size_t start = address.find(RUDAR_BUILD_LABEL_MARKER);
    return start == 0 || start == address.npos ? "" : address.substr(start, kBuildLabelLength);
}

} // namespace

Routine UpdateUtility::CloseApplication() {
    co_await UpdateReport::OpenAlert(UpdateReport::TextOf(UpdateText::PleaseRestart), UpdateText::SureButton);
    Quit();
}

void UpdateUtility::Quit() {
    Application::Quit();
}

void UpdateUtility::DeleteDirectory(const std::string& folder) {
    Guarded(nullptr, "UpdateUtility::DeleteDirectory", [&] {
        if (!Files::DeleteFolder(folder)) Fail("there is no folder \"{}\"", folder);
    });
}

Ref<XVersionFile> UpdateUtility::DeVersion(const std::string& data, const std::string& path) {
    try {
        return XVersionFile::FromJson(data);
    } catch (const std::exception& failure) {
        Fail("{}: {}", path, failure.what());
    }
}

Ref<XVersionFile> UpdateUtility::DeVersion(Archive& archive, const std::string& path) {
    // Asked first, since a load of a missing asset logs its own error, and the failure is to be told once.
    const std::string text =
        TakeText(archive, archive.Contains(kVersionAsset) ? archive.Load<TextAsset>(kVersionAsset) : nullptr);
    if (text.empty()) {
        XLogger::ERROR_Format("LaunchUpdate::CheckVersion() 版本文件损坏 ! path={0}", path);
        return nullptr;
    }
    Log::Info(text);
    return DeVersion(text, path);
}

Ref<XAssetsFiles> UpdateUtility::DeFileList(const std::string& data) {
    const Ref<XAssetsFiles> list = XAssetsFiles::FromJson(data);
    FileListReader::Layout layout;
    for (const auto& file : *list->p_AllFiles) layout.Add(*file);
    return list;
}

std::optional<std::string> UpdateUtility::ReadAssetList(const Ref<Archive>& archive) {
    if (!archive) return std::nullopt;
    return TakeText(*archive, archive->Load<TextAsset>(FirstAssetName(*archive)));
}

Routine UpdateUtility::ReadAssetListAsync(Ref<Archive> archive, Callback<void(const std::string&)> callback) {
    if (!archive) co_return;
    const Ref<AssetRequest> loading = archive->LoadAsync<TextAsset>(FirstAssetName(*archive));
    co_await loading;
    callback(TakeText(*archive, loading->asset().As<TextAsset>()));
    co_await NextFrame();
}

std::optional<std::string> UpdateUtility::ReadBuildinAssetList(const std::string& path) {
    std::string ignored;
    return ReadAssetList(XFileUtility::ReadStreamingAssetBundle(path, ignored));
}

std::string UpdateUtility::GetVersionStrInfo(const XVersionFile& version) {
    return Format("Dev:{0}|{1} Art:{2}|{3} files:{4} manifest:{5}", version.p_DevVersion.svnVer,
                  version.p_DevVersion.buildDate, version.p_ArtVersion.svnVer, version.p_ArtVersion.buildDate,
                  version.p_files_md5, version.p_manifest_md5);
}

void UpdateUtility::SetUIVersionInfo(const Ref<XVersionFile>& local, const Ref<XVersionFile>& server) {
    std::string text = Format("Art     {0}", Application::version());
    text += Revisions(&XVersionFile::p_ArtVersion, local, server) + "\n";
    text += Format("Dev   {0}", Application::version()) + Revisions(&XVersionFile::p_DevVersion, local, server);
    const Ref<XConfig> config = XConfig::defaultConfig();
    if (config && !config->isGetUrlByPHP()) text += "\n" + Format("Ver    {0}版本", BuildLabel(*config));
    DefaultLoaderGUI::SetVerText(text);
}

void UpdateUtility::ShowTextTip(const std::string& text) {
    SystemTipGUI::ShowTip(text);
}
