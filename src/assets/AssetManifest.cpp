/*
 * Keeps the name and path pairs in a map for lookup and in a list for storage, with the two
 * serialize hooks carrying them from one to the other.
 */
#include "assets/AssetManifest.h"

std::string AssetManifest::GetAssetPath(const std::string& assetName) const {
    const std::string* path = m_AssetMap.Find(assetName);
    return path ? *path : "";
}

void AssetManifest::Clear() {
    m_AssetList.clear();
    m_AssetMap.Clear();
}

void AssetManifest::OnBeforeSerialize() {
    m_AssetList.clear();
    for (const auto& [name, path] : m_AssetMap) m_AssetList.push_back({name, path});
}

void AssetManifest::OnAfterDeserialize() {
    for (const AssetInfo& info : m_AssetList)
        if (!ContainsAsset(info.m_AssetName)) m_AssetMap.Add(info.m_AssetName, info.m_AssetPath);
}

// The source must be an AssetManifest, as the cast is unchecked.
void AssetManifest::CopyStateFrom(const Engine::Object& source) {
    m_AssetMap = static_cast<const AssetManifest&>(source).m_AssetMap;
}
