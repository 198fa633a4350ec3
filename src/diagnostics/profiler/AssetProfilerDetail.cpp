/*
 * Copies the state of the asset cache and the bundle manager into a detached set of records and
 * moves such snapshots to and from disk. Taking one runs in three passes: copies are grouped by
 * raw asset, then raw assets are recorded and grouped by owning bundle, then bundles are recorded
 * and given their groups. The binary format itself is left to AssetProfilerDetailFile.
 */
#include "diagnostics/profiler/AssetProfilerDetail.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetCache.h"
#include "diagnostics/profiler/AssetProfilerDetailFile.h"
#include "engine/base/Files.h"
#include "engine/scene/Frame.h"

#include <unordered_map>

using namespace Engine;
using namespace AssetManagement;

namespace {

using Raw = AssetProfilerDetail::XRawObjectInfo;
using RawList = List<Ref<Raw>>;

// Gives the map's own slot, so a list made here on first use stays in the map for later items of
// the same key.
template <class Key, class Item> Ref<List<Item>>& GroupOf(std::unordered_map<Key, Ref<List<Item>>>& groups, Key key) {
    Ref<List<Item>>& group = groups[key];
    if (!group) group = New<List<Item>>();
    return group;
}

} // namespace

Ref<AssetProfilerDetail> AssetProfilerDetail::CreateAssetProfilerDetail() {
    // This client has no editor: outside the engine's shut-down it always plays.
    if (Frame::isShuttingDown()) AssetCache::ClearCache();

    // Keyed by the address of the cache entry, so the next pass finds an asset's copies with one
    // lookup.
    std::unordered_map<const AssetCache::RawObjectInfo*, Ref<List<Ref<Object>>>> instances;
    for (const auto& [id, instance] : *AssetCache::AllInstanceObjectMap())
        if (instance && instance->m_RawInfo)
            GroupOf(instances, static_cast<const AssetCache::RawObjectInfo*>(instance->m_RawInfo.get()))
                ->Add(instance->m_InstanceObject);

    const auto snapshot = New<AssetProfilerDetail>();
    // Groups the very records that also go into the snapshot's flat list.
    // FindXAssetBundleInfoByRawInfo depends on that sharing, as an equal copy would not be found.
    std::unordered_map<const XAssetBundle*, Ref<RawList>> owned;
    for (const auto& [object, entry] : *AssetCache::AllRawObjectMap()) {
        if (!entry) continue;
        const auto raw = New<Raw>();
        raw->assetName = entry->m_AssetName;
        raw->rawObject = entry->m_Object;
        raw->referenceCount = entry->m_ReferenceCount;
        // An asset without copies keeps none here rather than an empty list.
        if (const auto group = instances.find(entry.get()); group != instances.end())
            raw->instanceObjects = group->second;
        snapshot->p_XRawObjectInfos->Add(raw);
        if (entry->m_Owner) GroupOf(owned, static_cast<const XAssetBundle*>(entry->m_Owner.get()))->Add(raw);
    }

    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    // The raw assets are complete by now, so a missing manager costs just the bundle list.
    if (!manager) return snapshot;
    for (const auto& [name, bundle] : *manager->XAssetBundleMap()) {
        if (!bundle) continue;
        const auto info = New<XAssetBundleInfo>();
        info->bundleName = bundle->BundleName;
        info->referenceCount = bundle->ReferenceCount;
        info->newReferenceCount = manager->GetReferenceCount(name);
        info->rawReferenceCount = bundle->RawReferenceCount;
        info->destoryTime = bundle->DestoryTime;
        info->beginDestoryTime = bundle->BeginDestoryTime;
        info->doneFrame = bundle->LoadDoneFrame;
        info->rootLoad = manager->loadRootBundleNames()->Contains(name);
        // A bundle may have no entry, or an entry that holds no list; both count as 0 parents.
        const Ref<AssetBundleManager::Names>* parents = manager->loadReverseRefMap()->Find(name);
        info->parentNum = parents && *parents ? (*parents)->Count() : 0;
        if (const auto group = owned.find(bundle.get()); group != owned.end()) info->rawObjects = group->second;
        snapshot->p_XAssetBundleInfos->Add(info);
    }
    return snapshot;
}

void AssetProfilerDetail::Serialize(const std::string& path) {
    CreateAssetProfilerDetail()->CSerialize(path);
}

void AssetProfilerDetail::CSerialize(const std::string& path) {
    // Opened before the snapshot is encoded, so a path that cannot be opened fails before that
    // work.
    File file(path, File::Mode::Write);
    file.Write(AssetProfilerDetailFile::Write(*this));
    file.Close();
}

Ref<AssetProfilerDetail> AssetProfilerDetail::Deserialize(const std::string& path) {
    return AssetProfilerDetailFile::Read(Files::ReadBytes(path), path);
}

Ref<AssetProfilerDetail::XAssetBundleInfo>
AssetProfilerDetail::FindXAssetBundleInfoByRawInfo(const Ref<XRawObjectInfo>& rawInfo) const {
    for (const Ref<XAssetBundleInfo>& bundle : p_XAssetBundleInfos->items)
        if (bundle && bundle->rawObjects && bundle->rawObjects->Contains(rawInfo)) return bundle;
    return nullptr;
}
