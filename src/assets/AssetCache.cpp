/*
 * Counts who still uses each loaded asset and lets a bundle unload once nothing of it is in use.
 * References come in through AddReference or AddReferenceByName, which raise two counts, the
 * entry's and its bundle's; DestroyAsset lowers both again through UnReference. The maps by object
 * and by name share the same entries, so a count changed through one is seen through the other. A
 * copy has an entry of its own, which leads back to its template's.
 */
#include "assets/AssetCache.h"

#include "assets/XAssetBundle.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

namespace AssetManagement {

using namespace Engine;

namespace {

constexpr int kSecondsAfterLastRelease = 5;
constexpr int kSecondsForUnusedBundle = 30;

struct Registry {
    Ref<AssetCache::InstanceMap> instances = New<AssetCache::InstanceMap>();
    Ref<AssetCache::RawObjectMap> raws = New<AssetCache::RawObjectMap>();
    Ref<AssetCache::NameMap> names = New<AssetCache::NameMap>();
};

GameStatic<Registry> s_Registry;

// An absent key gives an empty Ref. The result holds the entry itself, so it stays usable after
// the map has dropped it; UnReference relies on that.
template <class Key, class Info> Ref<Info> Lookup(const Ref<Map<Key, Ref<Info>>>& map, const Key& key) {
    const Ref<Info>* info = map->Find(key);
    return info ? *info : nullptr;
}

template <class Entries> void RemoveOwnedBy(Entries& entries, const Ref<XAssetBundle>& bundle) {
    for (auto next = entries.begin(); next != entries.end();) {
        // The iterator moves on before the removal, so that it does not stand on the entry that
        // goes. The key is copied because the original lives inside that entry.
        const auto& [key, info] = *next++;
        if (info->m_Owner == bundle) entries.Remove(std::remove_cvref_t<decltype(key)>(key));
    }
}

Ref<Object> Add(const Ref<XAssetBundle>& bundle, const Ref<Object>& object, const std::string& assetName,
                bool addReference) {
    if (!object) {
        Log::Error("XAssetBundle::AddRawObject obj == null");
        return nullptr;
    }
    AssetCache::AddReference(bundle, object, object, assetName, addReference);
    return object;
}

} // namespace

Ref<AssetCache::InstanceMap> AssetCache::AllInstanceObjectMap() {
    return s_Registry->instances;
}

Ref<AssetCache::RawObjectMap> AssetCache::AllRawObjectMap() {
    return s_Registry->raws;
}

Ref<AssetCache::NameMap> AssetCache::AllRawObjectNameMap() {
    return s_Registry->names;
}

bool AssetCache::ContainsRawObject(const std::string& assetName) {
    if (GetCacheRawObject(assetName)) return true;
    // A name whose object is gone is dropped during the query, which leaves it free for
    // AddReference to bind to a newly loaded asset.
    s_Registry->names->Remove(assetName);
    return false;
}

bool AssetCache::ContainsRawObject(const Ref<Object>& object) {
    return object && s_Registry->raws->ContainsKey(object);
}

bool AssetCache::ContainsInstanceObject(const Ref<Object>& object) {
    return object && s_Registry->instances->ContainsKey(object->instanceId());
}

Ref<Object> AssetCache::GetCacheRawObject(const std::string& assetName) {
    const Ref<RawObjectInfo> info = Lookup(s_Registry->names, assetName);
    return info ? info->m_Object : nullptr;
}

void AssetCache::AddReferenceByName(const std::string& assetName) {
    const Ref<RawObjectInfo> info = Lookup(s_Registry->names, assetName);
    // The name must be cached, since the entry is used untested; GetRawObject has just found it.
    ++info->m_ReferenceCount;
    if (info->m_Owner) ++info->m_Owner->RawReferenceCount;
}

Ref<Object> AssetCache::InstantiateByName(const std::string& assetName, const Ref<Transform>& parent) {
    if (!ContainsRawObject(assetName)) return nullptr;
    const Ref<RawObjectInfo> info = Lookup(s_Registry->names, assetName);
    return InstantiateObject(info->m_Owner, info->m_Object, info->m_AssetName, parent);
}

Ref<Object> AssetCache::InstantiateObject(const Ref<XAssetBundle>& bundle, const Ref<Object>& rawObject,
                                          const std::string& assetName, const Ref<Transform>& parent) {
    if (!rawObject) {
        Log::Error("XAssetBundle::Instantiate obj == null");
        return nullptr;
    }
    // Only scene objects are copied. Any other asset is shared: the result stays `rawObject`, and
    // AddReference counts one more use of it without entering a copy.
    Ref<Object> result = rawObject;
    if (const Ref<SceneObject> source = rawObject.As<SceneObject>()) result = source->Instantiate(parent);
    AddReference(bundle, result, rawObject, assetName, true);
    return result;
}

Ref<Object> AssetCache::AddRawObject(const Ref<XAssetBundle>& bundle, const Ref<Object>& object,
                                     const std::string& assetName) {
    return Add(bundle, object, assetName, true);
}

Ref<Object> AssetCache::AddRawObjectNotRef(const Ref<XAssetBundle>& bundle, const Ref<Object>& object,
                                           const std::string& assetName) {
    return Add(bundle, object, assetName, false);
}

void AssetCache::AddReference(const Ref<XAssetBundle>& bundle, const Ref<Object>& instance,
                              const Ref<Object>& rawObject, const std::string& assetName, bool addReference) {
    // An existing entry keeps the owner and name of its first registration, whatever bundle and
    // name are passed now.
    Ref<RawObjectInfo> info = Lookup(s_Registry->raws, rawObject);
    if (!info) {
        info = New<RawObjectInfo>();
        info->m_Owner = bundle;
        info->m_Object = rawObject;
        info->m_AssetName = assetName;
        s_Registry->raws->Add(rawObject, info);
    }
    if (!assetName.empty() && !ContainsRawObject(assetName)) s_Registry->names->Add(assetName, info);

    if (instance != rawObject) {
        if (s_Registry->instances->ContainsKey(instance->instanceId()))
            return Log::Error("XAssetBundle::AddReference AllInstanceObjectMap exist {0}", *instance);
        const Ref<InstanceObjectInfo> copy = New<InstanceObjectInfo>();
        copy->m_InstanceObject = instance;
        // Taken from the template's entry and not from `bundle`, so that unloading the owner
        // forgets template and copy together.
        copy->m_Owner = info->m_Owner;
        copy->m_RawInfo = info;
        s_Registry->instances->Add(instance->instanceId(), copy);
    }

    // An entry made without a reference stands at 0: it can be found, but does not hold up the
    // unload in CheckAssetBundleRawObjectRef.
    if (!addReference) return;
    ++info->m_ReferenceCount;
    // The entry's owner, which the release will count down: a handle that has not reached its bundle yet passes none.
    if (info->m_Owner) ++info->m_Owner->RawReferenceCount;
}

void AssetCache::DestroyAsset(const Ref<Object>& object, float delay) {
    if (!object) {
        // The end of the application destroys objects in any order, and their holders give them back afterwards.
        if (Frame::isShuttingDown()) return;
        Log::Error("AssetsCache::DestroyObject obj == null ");
        // A Ref to a destroyed object tests as false but still differs from nullptr; the second
        // message tells that case apart.
        if (object != nullptr) Log::Error("AssetsCache::DestroyObject obj.Equals(null)");
    } else if (ContainsInstanceObject(object) || ContainsRawObject(object)) {
        // The caller's Ref may be one that lives in an entry about to be removed, so a copy is
        // passed that lasts to the end of the call.
        UnReference(Ref(object), delay);
    } else {
        Log::Error("AssetsCache:DestroyAsset Object Cache not exist {0}", *object);
    }
}

// A copy gives back the reference it holds on its template. If two copies of one template are all
// that a bundle has in use, both counts are 2: the first call leaves 1 and 1, the second brings
// them to 0, drops the template's entries and schedules the unload in 5 seconds. The object must
// be in one of the maps, which DestroyAsset has tested.
void AssetCache::UnReference(const Ref<Object>& object, float delay) {
    Ref<RawObjectInfo> info = Lookup(s_Registry->raws, object);
    if (const Ref<InstanceObjectInfo> copy = Lookup(s_Registry->instances, object->instanceId())) {
        info = copy->m_RawInfo;
        s_Registry->instances->Remove(object->instanceId());
        Destroy(object, delay, true);
    }

    if (--info->m_ReferenceCount <= 0) {
        s_Registry->raws->Remove(info->m_Object);
        s_Registry->names->Remove(info->m_AssetName);
        // Without a bundle, no later unload would free the asset, so it is destroyed here.
        if (!info->m_Owner) Destroy(info->m_Object, 0, false);
    }
    if (info->m_Owner && --info->m_Owner->RawReferenceCount <= 0)
        info->m_Owner->ScheduleUnload(kSecondsAfterLastRelease);
}

// Two of the four cases act: a copied scene object goes after the delay, and an ownerless asset
// that is no scene object goes at once. A template that is a scene object is left alone.
void AssetCache::Destroy(const Ref<Object>& object, float delay, bool isCopy) {
    const bool isSceneObject = object.As<SceneObject>() != nullptr;
    if (isCopy && isSceneObject) object->Destroy(delay);
    if (!isCopy && !isSceneObject) object->DestroyImmediate();
}

void AssetCache::CheckAssetBundleRawObjectRef(XAssetBundle& bundle) {
    for (const auto& [object, info] : *s_Registry->raws)
        if (info->m_Owner == &bundle && info->m_ReferenceCount > 0) return;
    bundle.ScheduleUnload(kSecondsForUnusedBundle);
}

// The names stay behind; ContainsRawObject drops each one when it is asked for and its object is
// dead.
void AssetCache::UnloadCacheByAssetBudnle(const Ref<XAssetBundle>& bundle) {
    RemoveOwnedBy(*s_Registry->raws, bundle);
    RemoveOwnedBy(*s_Registry->instances, bundle);
}

// Objects handed out earlier are unknown afterwards, so giving one back only logs an error.
void AssetCache::ClearCache() {
    s_Registry->instances->Clear();
    s_Registry->raws->Clear();
    s_Registry->names->Clear();
}

} // namespace AssetManagement
