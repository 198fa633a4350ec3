/*
 * Answers by way of ids, which index the name array and the info array in parallel. An asset name
 * leads through the asset map to an id and then to a bundle name, and a bundle name leads through
 * InfoOf to its CRC and dependencies. Both maps are derived from stored arrays, so after reading,
 * OnAfterDeserialize has to run before assets can be found.
 */
#include "assets/XAssetManifest.h"

using namespace Engine;

int XAssetManifest::GetAssetBundleIdxAlName(const std::string& bundleName) const {
    if (const int* id = m_AssetBundleOrmName.Find(bundleName)) return *id;
    // With as many map entries as names, a miss is final. Fewer mean that the map is not built or
    // that names repeat: a, b, a give two entries for three names, and the array is then searched.
    if (m_AssetBundleOrmName.Count() == std::ssize(m_AssetBundleNames)) return -1;
    const auto found = std::ranges::find(m_AssetBundleNames, bundleName);
    return found == m_AssetBundleNames.end() ? -1 : static_cast<int>(found - m_AssetBundleNames.begin());
}

std::optional<std::vector<int>>
XAssetManifest::GetAssetBundleIdxAlName(const std::vector<std::string>& bundleNames) const {
    if (bundleNames.empty()) return std::nullopt;
    std::vector<int> ids;
    // An unknown name adds -1, so the results keep the positions of the names.
    for (const std::string& name : bundleNames) ids.push_back(GetAssetBundleIdxAlName(name));
    return ids;
}

XAssetManifest::Name XAssetManifest::GetAssetNameAtIdx(int id) const {
    if (id < 0 || id >= std::ssize(m_AssetBundleNames)) return std::nullopt;
    return m_AssetBundleNames[id];
}

std::optional<std::vector<XAssetManifest::Name>> XAssetManifest::GetAssetNameAtIdx(const std::vector<int>& ids) const {
    if (ids.empty()) return std::nullopt;
    std::vector<Name> names;
    for (const int id : ids) names.push_back(GetAssetNameAtIdx(id));
    return names;
}

void XAssetManifest::GetAssetNameAtIdx(const std::vector<int>& ids, List<std::string>& names) const {
    for (const int id : ids) names.Add(GetAssetNameAtIdx(id).value_or(""));
}

std::string XAssetManifest::GetAssetBundleNameAtAssetName(const std::string& assetName) const {
    const int* id = m_AssetsOrmBundles->Find(assetName);
    // An id outside the name array also gives "", and ContainsAsset then counts the asset as
    // absent.
    return id ? GetAssetNameAtIdx(*id).value_or("") : "";
}

std::vector<std::string> XAssetManifest::GetAllDependencies(const std::string& bundleName) const {
    List<std::string> names;
    GetAllDependencies(bundleName, names);
    return std::move(names.items);
}

void XAssetManifest::GetAllDependencies(const std::string& bundleName, List<std::string>& names) const {
    // One level is enough, because the stored ids already include the indirect dependencies.
    if (const AssetBundleInfo* info = InfoOf(bundleName)) GetAssetNameAtIdx(info->m_AssetBundleDependencies, names);
}

uint32_t XAssetManifest::GetAssetBundleCrc(const std::string& bundleName) const {
    const AssetBundleInfo* info = InfoOf(bundleName);
    return info ? info->m_AssetBundleCrc : 0;
}

const XAssetManifest::AssetBundleInfo* XAssetManifest::InfoOf(const std::string& bundleName) const {
    const int id = GetAssetBundleIdxAlName(bundleName);
    // The info array is checked separately, as it may be shorter than the name array. The pointer
    // lasts only until AddBundle grows that array.
    return id >= 0 && id < std::ssize(m_AssetBundleInfos) ? &m_AssetBundleInfos[id] : nullptr;
}

int XAssetManifest::AddBundle(std::string name, AssetBundleInfo info) {
    const int id = static_cast<int>(m_AssetBundleNames.size());
    // The map has to take its copy of the name before the next line moves the name away.
    m_AssetBundleOrmName.Set(name, id);
    m_AssetBundleNames.push_back(std::move(name));
    m_AssetBundleInfos.push_back(std::move(info));
    return id;
}

void XAssetManifest::OnBeforeSerialize() {
    // Keys and values must come in the same order, since reading pairs them by position.
    m_AssetRomKeySer = m_AssetsOrmBundles->Keys();
    m_AssetRomIndexSer = m_AssetsOrmBundles->Values();
}

void XAssetManifest::OnAfterDeserialize() {
    std::vector<std::string> names = std::exchange(m_AssetRomKeySer, {});
    const std::vector<int> ids = std::exchange(m_AssetRomIndexSer, {});
    m_AssetsOrmBundles->Clear();
    m_AssetsOrmBundles->Reserve(names.size());
    // A surplus in either list is ignored: three names with two ids give two entries.
    for (size_t index = 0; index < std::min(names.size(), ids.size()); ++index)
        m_AssetsOrmBundles->SetMoved(std::move(names[index]), ids[index]);

    m_AssetBundleOrmName.Clear();
    m_AssetBundleOrmName.Reserve(m_AssetBundleNames.size());
    for (int id = 0; id < std::ssize(m_AssetBundleNames); ++id) m_AssetBundleOrmName.Set(m_AssetBundleNames[id], id);
}

void XAssetManifest::CopyStateFrom(const Object& source) {
    // The asset map is held by reference, so its contents are copied; a shared map would carry
    // changes from one manifest to the other.
    const auto& other = static_cast<const XAssetManifest&>(source);
    *m_AssetsOrmBundles = *other.m_AssetsOrmBundles;
    m_AssetBundleOrmName = other.m_AssetBundleOrmName;
}
