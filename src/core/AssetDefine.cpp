/*
 * Supplies the root folders and the download addresses from which the class composes its other
 * paths. The folders are asked of the engine at each call, while the addresses are static state
 * that a shutdown task puts back to its initial values.
 */
#include "core/AssetDefine.h"

#include "engine/base/Folders.h"
#include "engine/host/Application.h"
#include "engine/scene/Frame.h"

namespace AssetManagement {
namespace {

using namespace Engine;

constexpr const char* kPlaceholderUrl = "http://127.0.0.1/";

// Installs a fresh list instead of emptying the old one, so a holder of the old list keeps its
// entries.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    AssetDefine::RemoteDownloadUrl = kPlaceholderUrl;
    AssetDefine::RemoteSpareUrls = New<List<std::string>>();
});

} // namespace

std::string AssetDefine::RemoteDownloadUrl = kPlaceholderUrl;
Ref<List<std::string>> AssetDefine::RemoteSpareUrls = New<List<std::string>>();

std::string AssetDefine::dataPath() {
    return Folders::data();
}

std::string AssetDefine::persistentDataPath() {
    return Folders::persistent();
}

std::string AssetDefine::streamingAssetsPath() {
    return Folders::data();
}

std::string AssetDefine::temporaryCachePath() {
    return Folders::temporaryCache();
}

std::string AssetDefine::DataDataPath() {
    return Folders::DevicePath("/data/data/" + Application::identifier() + "/files/");
}

} // namespace AssetManagement
