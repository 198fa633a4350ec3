#pragma once

#include "engine/base/Map.h"
#include "engine/content/DataAsset.h"

/// The content project's own list of its assets: each name with its path in the project.
class AssetManifest : public Engine::DataAsset {
public:
    struct AssetInfo {
        std::string m_AssetName;
        std::string m_AssetPath;
    };

    static constexpr const char* s_AssetManifestPath = "Assets/Plugins/AssetManifest.asset";

    /// The folders that the content tooling scans, and the extensions that it leaves out.
    PROPERTY const std::vector<std::string>& MatchingFolder() const { return m_MatchingFolder; }
    PROPERTY const std::vector<std::string>& IgnoreFileType() const { return m_IgnoreFileType; }
    PROPERTY const std::vector<AssetInfo>& AssetList() const { return m_AssetList; }

    /// Empty when absent.
    std::string GetAssetPath(const std::string& assetName) const;
    bool ContainsAsset(const std::string& assetName) const { return m_AssetMap.ContainsKey(assetName); }
    void Clear();

    /// Refills the stored list from the map.
    void OnBeforeSerialize();
    /// Adds the stored list to the map. Of repeated names the first holds.
    void OnAfterDeserialize();
    HOST_ONLY void OnAfterRead() { OnAfterDeserialize(); }

private:
    void CopyStateFrom(const Engine::Object& source) override;

    STORED std::vector<std::string> m_MatchingFolder{"Assets"};
    STORED std::vector<std::string> m_IgnoreFileType{"meta", "cs"};
    STORED std::vector<AssetInfo> m_AssetList;
    Engine::Map<std::string, std::string> m_AssetMap;
};
