#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/content/DataAsset.h"

#include <optional>

/// Which bundle holds each asset, and each bundle's CRC and dependencies: the one asset of the archive
/// "xassetmanifest". A bundle's id is its place among the bundle names. Every lookup is safe for an unknown name or id.
class XAssetManifest : public Engine::DataAsset {
public:
    struct AssetBundleInfo {
        /// 0 for none.
        uint32_t m_AssetBundleCrc = 0;
        /// The ids of every bundle that this one needs, directly or not.
        std::vector<int> m_AssetBundleDependencies;
    };

    /// None stands for an id that names no bundle.
    using Name = std::optional<std::string>;
    using IdsByName = Engine::Map<std::string, int>;

    /// -1 when absent.
    int GetAssetBundleIdxAlName(const std::string& bundleName) const;
    /// This and the next array form give none for an empty array.
    std::optional<std::vector<int>> GetAssetBundleIdxAlName(const std::vector<std::string>& bundleNames) const;
    Name GetAssetNameAtIdx(int id) const;
    std::optional<std::vector<Name>> GetAssetNameAtIdx(const std::vector<int>& ids) const;
    /// Appends one name per id, "" for one that names no bundle.
    void GetAssetNameAtIdx(const std::vector<int>& ids, Engine::List<std::string>& names) const;

    /// "" for an asset that is in no bundle.
    std::string GetAssetBundleNameAtAssetName(const std::string& assetName) const;
    bool ContainsAsset(const std::string& assetName) const { return !GetAssetBundleNameAtAssetName(assetName).empty(); }
    /// In stored order, with "" for an id that names no bundle.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
    /// Appends them.
    void GetAllDependencies(const std::string& bundleName, Engine::List<std::string>& names) const;
    uint32_t GetAssetBundleCrc(const std::string& bundleName) const;

    /// Bundle ids by asset name.
    Ref<IdsByName> assetsOrmBundles() const { return m_AssetsOrmBundles; }

    /// For the packer; gives the new bundle's id.
    HOST_ONLY int AddBundle(std::string name, AssetBundleInfo info);

    /// Fills the stored key lists from the asset map.
    void OnBeforeSerialize();
    /// Moves the stored key lists into the asset map, so that each name is held once. Of repeated names the last holds.
    void OnAfterDeserialize();
    HOST_ONLY void OnAfterRead() { OnAfterDeserialize(); }

private:
    void CopyStateFrom(const Engine::Object& source) override;
    /// Null for an unknown bundle.
    const AssetBundleInfo* InfoOf(const std::string& bundleName) const;

    STORED std::vector<std::string> m_AssetBundleNames;
    STORED std::vector<AssetBundleInfo> m_AssetBundleInfos;
    STORED std::vector<std::string> m_AssetRomKeySer;
    STORED std::vector<int> m_AssetRomIndexSer;

    IdsByName m_AssetBundleOrmName;
    Ref<IdsByName> m_AssetsOrmBundles = New<IdsByName>();
};
