/*
 * Installs a downloaded code library and keeps it intact. InitNativeCode reads the signed archive
 * into memory, unpacks it in two stages into the runtime patch folder, has Bootstrap record that
 * folder and restarts the application. CheckNativeCode compares the installed files with the
 * digest list, and any fault leads to ResetNativeCode, which deletes the folder and goes through
 * InitNativeCode again. Bootstrap's record is dropped before the folder is touched and made again
 * only after a complete unpacking, so an interrupted install can be recognised.
 */
#include "launcher/update/CodePatch.h"

#include "assets/XAssetsFiles.h"
#include "core/AssetDefine.h"
#include "core/TimerManager.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "launcher/update/Bootstrap.h"
#include "launcher/update/PatchRecord.h"
#include "launcher/update/UpdateReport.h"
#include "launcher/update/UpdateUtility.h"
#include "launcher/update/ZipHelper.h"
#include "platform/device/XMobileUtility.h"
#include "script/SignedCode.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr const char* kAssembliesArchive = "00/00000000000000000000000000000001.asset";

// Keeps an asset's name and content at hand after the archive it came from has been unloaded.
struct NamedBytes {
    std::string name;
    Bytes bytes;
};

// Tests only that the file exists; whether its content may be used is decided by
// SignedCode::ReadDownloaded.
bool IsDownloaded(const std::string& name) {
    return Files::Exists(AssetDefine::ExternalSDCardsPath() + name);
}

std::vector<NamedBytes> TextAssetsOf(Bytes archiveBytes, const std::string& name) {
    const Ref<Archive> archive = Archive::OpenMemory(std::move(archiveBytes));
    if (!archive) Fail("{} is no archive", name);
    std::vector<NamedBytes> assets;
    for (const Ref<Object>& asset : archive->LoadAll(Reflect::ClassOf<TextAsset>()))
        assets.push_back({asset->name(), asset.As<TextAsset>()->bytes()});
    archive->Unload(true);
    return assets;
}

// Returns at once: the routine is handed to TimerManager and waits there for the user's press, so
// callers must still end their own work.
void StartRepair(const std::string& message, LogLevel level = LogLevel::Error) {
    Log::Write(level, message);
    TimerManager::AddRoutine(CodePatch::ResetNativeCode(message));
}

/// Starts the repair when it fails.
bool Unpack(ByteView zip, const std::string& folder) {
    try {
        Log::Info(folder);
        Log::Info("解压第一步 111111111111111111");
        ZipHelper::UnZipBytes(zip, folder, "", true);
        // The first archive holds a second one for each processor name. With "arm64-v8a" the path
        // ends in "/lib_arm64-v8a_libnatbin.so.zip", and that one is unpacked into the same
        // folder.
        const std::string libraryZip = folder + "/lib_" + Bootstrap::get_arch_abi() + "_libnatbin.so.zip";
        Log::Info("zipLibnatbinPath={0}", libraryZip);
        Log::Info("解压第二步 22222222222222222");
        ZipHelper::UnZip(libraryZip, folder, "", true);
        return true;
    } catch (const std::exception& failure) {
        StartRepair(failure.what());
        return false;
    }
}

bool SwitchTo(const std::string& folder) {
    const std::string refusal = Bootstrap::use_data_dir(folder, "");
    Log::Info("use_data_dir第三步 33333333333333333");
    if (!refusal.empty()) {
        Log::Error(refusal);
        return false;
    }
    // Reached only once the new folder has been accepted; after a refusal this directory stays as
    // it was.
    const std::string cacheDir = AssetDefine::persistentDataPath() + "/natbin";
    Log::Info("cacheDir={0}", cacheDir);
    if (Files::FolderExists(cacheDir)) UpdateUtility::DeleteDirectory(cacheDir);
    return true;
}

/// Says whether the start must stop.
bool Install(const std::vector<NamedBytes>& zips) {
    const std::string folder = AssetDefine::RuntimePatchPath();
    for (const NamedBytes& zip : zips) {
        // Until the switch is made again, the folder counts as half written: it is not run, and it is repaired.
        Bootstrap::ForgetDataDir();
        // True stops the start, because Unpack has already put the repair in motion.
        if (!Unpack(zip.bytes, folder)) return true;
        // A refused switch lets the start go on with the built-in library. HasDataDir stays false,
        // so a later CheckNativeCode can still notice the unfinished install.
        if (!SwitchTo(folder)) return false;
    }
    Log::Info("The patched code library is in use from the next start on");
    // On the models that cannot restart, this starts UpdateUtility::CloseApplication.
    XMobileUtility::RestartApplication();
    return false;
}

/// What is wrong with the file that an entry of the digest list names; empty when nothing is.
std::string FaultOf(const std::string& entry, const std::string& folder) {
    // An entry reads "path=digest": "libnatbin.so=ab12" gives the parts "libnatbin.so" and "ab12".
    // An entry without "=" yields one part and is reported like a missing file. The digests are
    // compared as text.
    const std::vector<std::string> parts = Strings::Split(entry, '=');
    const std::string path = folder + parts.front();
    if (parts.size() < 2 || !Files::Exists(path)) return "路径不存在:" + path;
    const std::string digest = XFileUtility::FileMd5(path);
    return digest == parts[1] ? "" : Format("md5对不上: path = {0},fileMd5 = {1},md5 = {2}", path, digest, parts[1]);
}

} // namespace

// For "arm64-v8a" this gives "00/00000000000000000000000000000002_arm64-v8a.asset".
// FileComparison::DeleteDllUpdate looks for the same stem and processor name in a path, so the two
// must change together.
std::string CodePatch::ArchiveName() {
    return Format("00/{0}_{1}.asset", kArchiveStem, Bootstrap::get_arch_abi());
}

bool CodePatch::InitNativeCode() {
    const std::string name = ArchiveName();
    if (!IsDownloaded(name)) {
        Log::Error(AssetDefine::ExternalSDCardsPath() + name + " -- 不存在 InitNatbin");
        return true;
    }
    // The bytes returned here are the ones that get unpacked; the file is not read a second time
    // after the check.
    std::optional<Bytes> archive = SignedCode::ReadDownloaded(name);
    if (!archive) {
        XLogger::ERROR_Format("The code patch {0} is not authentic and is not installed", name);
        return false;
    }
    try {
        return Install(TextAssetsOf(std::move(*archive), name));
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
        return true;
    }
}

void CodePatch::CheckNativeCode() {
    if (!IsDownloaded(ArchiveName())) return Log::Info("没有目录  00/00000000000000000000000000000002.asset");
    const std::string folder = AssetDefine::RuntimePatchPath();
    if (!Files::FolderExists(folder))
        return StartRepair("natbin AssetManagement.AssetDefine.RuntimePatchPath目录为空", LogLevel::Info);
    if (!Files::Exists(folder + PatchRecord::kLibraryName))
        return StartRepair("natbin natbinPath目录为空", LogLevel::Info);

    // The cheap tests for existence come first, since this loop hashes each listed file in full.
    // The first fault ends the check, so at most one repair is started.
    for (const std::string& entry : Strings::Split(XAssetsFiles::s_nativeCodeMd5.value_or(""), '\n'))
        if (const std::string fault = FaultOf(entry, folder); !fault.empty()) return StartRepair(fault);
    // The files can all match while no folder is accepted, when an install ended between
    // ForgetDataDir and use_data_dir.
    if (!Bootstrap::HasDataDir()) StartRepair("natbin 安装未完成");
}

Routine CodePatch::ResetNativeCode(std::string msg) {
    co_await UpdateReport::OpenAlert(UpdateReport::TextOf(UpdateText::PatchDamaged, msg), UpdateText::TryAgainButton);
    // Deleted only after the press, so that the new unpacking starts from an empty place. If that
    // fails too, Unpack starts another repair and the alert returns.
    UpdateUtility::DeleteDirectory(AssetDefine::RuntimePatchPath());
    InitNativeCode();
}

void CodePatch::InitDll() {
    if (!IsDownloaded(kAssembliesArchive)) return;
    try {
        std::optional<Bytes> archive = SignedCode::ReadDownloaded(kAssembliesArchive);
        if (!archive) Fail("{} is not authentic", kAssembliesArchive);
        // An asset named "Game" is written as "Game.dll". The restart follows only when all are
        // written; an exception skips it and is logged below.
        for (const NamedBytes& assembly : TextAssetsOf(std::move(*archive), kAssembliesArchive))
            Files::WriteBytes(Files::Confine(AssetDefine::DataDataPath(), assembly.name + ".dll"), assembly.bytes);
        Log::Info("The downloaded assemblies are in place");
        XMobileUtility::RestartApplication();
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("UpdateUtility::InitDll error:{0}", failure);
    }
}
