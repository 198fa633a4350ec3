#pragma once

#include "assets/AssetLoaderOptions.h"

#include <optional>

class XAssetManifest;

namespace AssetManagement {

/// The plain policy: every bundle is built in, and no asset is in one.
class DefaultAssetLoaderOptions : public AssetLoaderOptions {
public:
    /// The manifest gives only the dependencies.
    explicit DefaultAssetLoaderOptions(Ref<XAssetManifest> manifest = nullptr);

    std::string GetAssetBundleName(const std::string&) override { return {}; }
    std::vector<std::string> GetAssetBundleDependence(const std::string& bundleName) override;
    int64_t GetAssetBundleByteSize(const std::string&) override { return 0; }
    std::string GetAssetPathAtName(const std::string& assetName) override { return assetName; }
    uint32_t GetAssetBundleCrc(const std::string&) override { return 0; }
    Hash128 GetAssetBundleHash(const std::string&) override { return {}; }
    std::string GetAssetBundleMd5(const std::string&) override { return {}; }
    bool GetAssetBundleIsBuildin(const std::string&) override { return true; }
    bool GetAssetBundleIsNeeedDownload(const std::string&) override { return false; }
    int GetAssetBundleLoadMaxNum() override { return -1; }
    int GetDownLoaderMaxNum() override { return 3; }
    std::string GetAssetDownloadUrl(const std::string& bundleName, int index) override;
    std::string GetAssetDownloadSavePath(const std::string& bundleName) override;
    std::string GetBuildinAssetPath(const std::string& fileName) override;
    bool IsEditorLoad(const std::string&) override { return true; }
    bool ContainsAsset(const std::string&) override { return false; }
    void RecordAsset(const std::string&) override {}
    Ref<Engine::List<std::string>> GetDontUnloadList() override { return nullptr; }

protected:
    /// The content server of that index. When there is none, logs the complaint with the spare count and the index.
    static std::optional<std::string> BaseAddress(int index, std::string_view complaint);

private:
    Ref<XAssetManifest> m_AssetBundleManifest;
};

} // namespace AssetManagement
