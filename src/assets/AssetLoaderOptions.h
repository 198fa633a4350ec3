#pragma once

#include "engine/base/List.h"

#include <string>

namespace AssetManagement {

/// A bundle's content hash.
struct Hash128 {
    uint64_t high = 0;
    uint64_t low = 0;

    /// 32 lower-case hexadecimal digits.
    std::string ToString() const { return fmt::format("{:016x}{:016x}", high, low); }
};

/// The policy that answers every question of the asset system about an asset or a bundle.
class AssetLoaderOptions : public Engine::Counted {
public:
    /// The address index of the main content server; the spare ones count from 0.
    static constexpr int kMainAddress = -1;

    /// Empty for an unknown asset.
    virtual std::string GetAssetBundleName(const std::string& assetName) = 0;
    /// All that the bundle needs, directly or not.
    virtual std::vector<std::string> GetAssetBundleDependence(const std::string& bundleName) = 0;
    virtual int64_t GetAssetBundleByteSize(const std::string& bundleName) = 0;
    /// The key under which the asset is loaded and cached; empty when it cannot be loaded.
    virtual std::string GetAssetPathAtName(const std::string& assetName) = 0;
    virtual uint32_t GetAssetBundleCrc(const std::string& bundleName) = 0;
    virtual Hash128 GetAssetBundleHash(const std::string& bundleName) = 0;
    virtual std::string GetAssetBundleMd5(const std::string& bundleName) = 0;
    /// Whether the copy in the packaged data folder is the one to load.
    virtual bool GetAssetBundleIsBuildin(const std::string& bundleName) = 0;
    /// Whether the bundle may be downloaded.
    virtual bool GetAssetBundleIsNeeedDownload(const std::string& bundleName) = 0;
    /// Bundle loaders stepped per frame; 0 or less for no limit.
    virtual int GetAssetBundleLoadMaxNum() = 0;
    /// Downloads at once; -1 for no limit.
    virtual int GetDownLoaderMaxNum() = 0;
    /// An index that names no address is logged and gives "".
    virtual std::string GetAssetDownloadUrl(const std::string& bundleName, int index) = 0;
    virtual std::string GetAssetDownloadSavePath(const std::string& bundleName) = 0;
    virtual std::string GetBuildinAssetPath(const std::string& fileName) = 0;
    /// Whether the asset would come from the content project instead of a bundle.
    virtual bool IsEditorLoad(const std::string& assetName) = 0;
    virtual bool ContainsAsset(const std::string& assetName) = 0;
    virtual void RecordAsset(const std::string& assetName) = 0;
    virtual Ref<Engine::List<std::string>> GetDontUnloadList() = 0;
};

} // namespace AssetManagement
