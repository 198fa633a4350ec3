#pragma once

#include "engine/base/List.h"
#include "engine/scene/Object.h"

#include <string>

/// A snapshot of the asset system at one moment: every loaded bundle with its counters, and every raw asset that the
/// asset cache holds, with the bundle that owns it and the copies made from it. It is written as a binary object
/// graph, so that the state can be looked at after the game has moved on, and read back by a viewer.
class AssetProfilerDetail : public Engine::Counted {
public:
    /// One cached raw asset. Only the count, the name and the names of the copies are written to the file.
    class XRawObjectInfo : public Engine::Counted {
    public:
        int referenceCount = 0;
        /// None after reading.
        Ref<Engine::Object> rawObject;
        std::string assetName;
        /// The copies that the cache handed out, or none; none after reading.
        Ref<Engine::List<Ref<Engine::Object>>> instanceObjects;
        /// Never filled: always none.
        Ref<Engine::List<std::string>> instanceObjectNames;
    };

    /// One loaded bundle.
    class XAssetBundleInfo : public Engine::Counted {
    public:
        std::string bundleName;
        int referenceCount = 0;
        /// The bundle manager's count of dependents and scene loads.
        int newReferenceCount = 0;
        int rawReferenceCount = 0;
        int destoryTime = 0;
        int beginDestoryTime = 0;
        int doneFrame = 0;
        /// Whether it was loaded in its own right rather than as a dependency.
        bool rootLoad = false;
        /// The number of roots that hold it as a dependency.
        int parentNum = 0;
        /// The very records of `p_XRawObjectInfos` that it owns; none when it owns no cached asset.
        Ref<Engine::List<Ref<XRawObjectInfo>>> rawObjects;
    };

    Ref<Engine::List<Ref<XAssetBundleInfo>>> p_XAssetBundleInfos = New<Engine::List<Ref<XAssetBundleInfo>>>();
    Ref<Engine::List<Ref<XRawObjectInfo>>> p_XRawObjectInfos = New<Engine::List<Ref<XRawObjectInfo>>>();

    /// A new snapshot; without the bundle manager its bundle list is empty.
    static Ref<AssetProfilerDetail> CreateAssetProfilerDetail();
    /// Takes a snapshot and writes it to the path.
    static void Serialize(const std::string& path);
    /// Creates or empties the file, whose folder must exist. A failure throws an error that names the file, and
    /// leaves what was written.
    void CSerialize(const std::string& path);
    /// None when the file's root is no snapshot. A damaged file builds nothing and throws an error that names it.
    static Ref<AssetProfilerDetail> Deserialize(const std::string& path);
    /// The first bundle whose `rawObjects` holds this very record, or none.
    Ref<XAssetBundleInfo> FindXAssetBundleInfoByRawInfo(const Ref<XRawObjectInfo>& rawInfo) const;
};
