#pragma once

#include "engine/base/List.h"

#include <string>

namespace AssetManagement {

/// The folders and content-server addresses from which paths are composed, as plain text. The folders follow the
/// engine's roots and may be read from any thread; the addresses belong to the main thread.
class AssetDefine {
public:
    static constexpr const char* AssetBundleFolder = "/A_AssetBundles/";
    static constexpr const char* AssetManifestName = "xassetmanifest";
    /// The script archive, below either content folder.
    static constexpr const char* kScriptArchive = "00/00000000000000000000000000000000.asset";
    /// The signature of a downloaded file of code lies beside it, under its name plus this.
    static constexpr const char* kSignatureExtension = ".sig";

    /// The content server's base address: a loopback placeholder until it is configured.
    static std::string RemoteDownloadUrl;
    static Ref<Engine::List<std::string>> RemoteSpareUrls;

    static std::string dataPath();
    static std::string persistentDataPath();
    /// The packaged, read-only data folder.
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();

    /// The download folder and the built-in content folder. These and the other folders below end in "/".
    PROPERTY static std::string ExternalSDCardsPath() { return persistentDataPath() + AssetBundleFolder; }
    PROPERTY static std::string BuildinAssetPath() { return streamingAssetsPath() + AssetBundleFolder; }
    /// The private files folder.
    PROPERTY static std::string DataDataPath();
    PROPERTY static std::string RuntimePatchPath() { return DataDataPath() + "patch/"; }
    PROPERTY static std::string TempVideoPath() { return ExternalSDCardsPath() + "tv/"; }
    PROPERTY static std::string DllPath() { return DataDataPath() + "libnatbin.so"; }
    PROPERTY static std::string LuaPath() { return ExternalSDCardsPath() + kScriptArchive; }
};

} // namespace AssetManagement
