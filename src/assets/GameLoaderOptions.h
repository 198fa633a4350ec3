#pragma once

#include "assets/DefaultAssetLoaderOptions.h"
#include "engine/scene/Routine.h"

class AssetManifest;

/// The client's policy: it answers from the asset manifest and from the file lists that the content update installs.
/// No asset name resolves until InitLoaderOptions has ended.
class GameLoaderOptions : public AssetManagement::DefaultAssetLoaderOptions {
public:
    static Ref<Engine::List<std::string>> dontUnloadList;
    static int MAX_DOWNLAOD_NUM;
    static int MAX_ABLOADER_NUM;

    /// Of InitLoaderOptions, from 0 to 1.
    float initProgress = 0;

    /// Takes the run modes, and puts the configured content addresses in force unless the web service gives them.
    GameLoaderOptions();

    /// Loads the downloaded manifest, or else the built-in one. Without a readable one it ends all the same.
    Engine::Routine InitLoaderOptions();
    Ref<XAssetManifest> xAssetManifest() const { return m_XAssetManifest; }
    /// The content project's list, which counts only outside bundle mode.
    void set_assetManifest(Ref<AssetManifest> list) { m_AssetManifest = std::move(list); }

    std::string GetAssetBundleName(const std::string& assetName) override;
    std::vector<std::string> GetAssetBundleDependence(const std::string& bundleName) override;
    int64_t GetAssetBundleByteSize(const std::string& bundleName) override;
    std::string GetAssetPathAtName(const std::string& assetName) override;
    uint32_t GetAssetBundleCrc(const std::string& bundleName) override;
    std::string GetAssetBundleMd5(const std::string& bundleName) override;
    bool GetAssetBundleIsBuildin(const std::string& bundleName) override;
    bool GetAssetBundleIsNeeedDownload(const std::string&) override { return true; }
    int GetAssetBundleLoadMaxNum() override { return MAX_ABLOADER_NUM; }
    int GetDownLoaderMaxNum() override { return MAX_DOWNLAOD_NUM; }
    std::string GetAssetDownloadUrl(const std::string& bundleName, int index) override;
    std::string GetAssetDownloadSavePath(const std::string& bundleName) override;
    bool IsEditorLoad(const std::string& assetName) override;
    bool ContainsAsset(const std::string& assetName) override;
    void RecordAsset(const std::string& assetName) override;
    Ref<Engine::List<std::string>> GetDontUnloadList() override { return dontUnloadList; }

private:
    Ref<AssetManifest> m_AssetManifest;
    Ref<XAssetManifest> m_XAssetManifest;
    bool m_AssetBundleMode;
    bool m_AssetRecordMode;
};
