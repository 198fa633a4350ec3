#include "launcher/screens/ScreenTemplate.h"

#include "core/AssetDefine.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/content/BuiltinResources.h"

using namespace Engine;

namespace {

/// `error` stays empty when neither folder has the file.
Ref<Archive> OpenArchive(const std::string& name, std::string& error) {
    std::string ignored;
    try {
        if (Ref<Archive> downloaded = XFileUtility::ReadPersistentAssetBundle(name, ignored)) return downloaded;
    } catch (const Error&) {
        // A download folder that cannot be made holds nothing, and the screens must still show why the start stops.
    }
    if (!Files::Exists(Paths::Join(AssetManagement::AssetDefine::streamingAssetsPath(), name))) return nullptr;
    Ref<Archive> packaged = XFileUtility::ReadStreamingAssetBundleEx(name, error);
    if (!packaged && error.empty()) error = name + " is not an archive";
    return packaged;
}

} // namespace

ScreenTemplate ScreenTemplate::Load(std::string_view screen, const std::string& archiveName,
                                    const std::string& builtinName) {
    std::string error;
    if (const Ref<Archive> archive = OpenArchive(archiveName, error)) {
        const std::vector<std::string> names = archive->GetAssetNames();
        if (const auto source = names.empty() ? nullptr : archive->Load(names.front()).As<SceneObject>())
            return {source, archive};
        error = names.empty() ? "包内没有资源 " : "the first asset of " + archiveName + " is not a scene object";
        archive->Unload(true);
    }
    if (!error.empty()) XLogger::WARNING_Format("{0}::Load . {1}", screen, error);
    return {BuiltinResources::Load<SceneObject>(builtinName)};
}
