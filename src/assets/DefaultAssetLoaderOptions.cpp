/*
 * Supplies the answers of the plain policy that are not fixed values: dependencies come from an
 * optional manifest, and addresses and folders from AssetDefine. Without a manifest a bundle has
 * no dependencies. BaseAddress is the shared step that turns an index into a server, and
 * subclasses can call it with their own complaint.
 */
#include "assets/DefaultAssetLoaderOptions.h"

#include "assets/XAssetManifest.h"
#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "engine/base/Encoding.h"

namespace AssetManagement {

DefaultAssetLoaderOptions::DefaultAssetLoaderOptions(Ref<XAssetManifest> manifest)
    : m_AssetBundleManifest(std::move(manifest)) {}

std::vector<std::string> DefaultAssetLoaderOptions::GetAssetBundleDependence(const std::string& bundleName) {
    if (!m_AssetBundleManifest) return {};
    return m_AssetBundleManifest->GetAllDependencies(bundleName);
}

std::string DefaultAssetLoaderOptions::GetAssetDownloadUrl(const std::string& bundleName, int index) {
    const auto base = BaseAddress(
        index, "DefaultAssetLoaderOptions::GetAssetDownloadUrl. AssetDefine.RemoteSpareUrls.Count:{0} index:{1}");
    return base ? Engine::Url::Join(*base, bundleName) : "";
}

std::string DefaultAssetLoaderOptions::GetAssetDownloadSavePath(const std::string& bundleName) {
    return AssetDefine::ExternalSDCardsPath() + bundleName;
}

std::string DefaultAssetLoaderOptions::GetBuildinAssetPath(const std::string& fileName) {
    return AssetDefine::BuildinAssetPath() + fileName;
}

// With two spare addresses, 0 and 1 select one, while 2 logs count 2 and index 2 and gives
// nothing, which GetAssetDownloadUrl turns into an empty address. A missing spare list counts as
// zero entries.
std::optional<std::string> DefaultAssetLoaderOptions::BaseAddress(int index, std::string_view complaint) {
    if (index == kMainAddress) return AssetDefine::RemoteDownloadUrl;
    const int count = AssetDefine::RemoteSpareUrls ? AssetDefine::RemoteSpareUrls->Count() : 0;
    if (index >= 0 && index < count) return (*AssetDefine::RemoteSpareUrls)[index];
    XLogger::ERROR_Format(complaint, count, index);
    return std::nullopt;
}

} // namespace AssetManagement
