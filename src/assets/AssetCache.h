#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Object.h"

namespace Engine {
class Transform;
}

namespace AssetManagement {

class XAssetBundle;

/// The registry of all that the asset system has handed out: raw assets, and copies of templates. Each reference is
/// also counted on the asset's bundle, which stays loaded until they are all given back.
class AssetCache {
public:
    class RawObjectInfo : public Engine::Counted {
    public:
        Ref<XAssetBundle> m_Owner;
        int m_ReferenceCount = 0;
        Ref<Engine::Object> m_Object;
        std::string m_AssetName;
    };

    /// A copy holds one reference on its template.
    class InstanceObjectInfo : public Engine::Counted {
    public:
        Ref<Engine::Object> m_InstanceObject;
        Ref<XAssetBundle> m_Owner;
        Ref<RawObjectInfo> m_RawInfo;
    };

    using InstanceMap = Engine::Map<int, Ref<InstanceObjectInfo>>;
    using RawObjectMap = Engine::Map<Ref<Engine::Object>, Ref<RawObjectInfo>>;
    using NameMap = Engine::Map<std::string, Ref<RawObjectInfo>>;

    /// By instance id, by object and by asset path. The last may hold entries of unloaded bundles.
    PROPERTY static Ref<InstanceMap> AllInstanceObjectMap();
    PROPERTY static Ref<RawObjectMap> AllRawObjectMap();
    PROPERTY static Ref<NameMap> AllRawObjectNameMap();

    /// Whether a living asset is cached under that path.
    static bool ContainsRawObject(const std::string& assetName);
    static bool ContainsRawObject(const Ref<Engine::Object>& object);
    static bool ContainsInstanceObject(const Ref<Engine::Object>& object);

    /// The cached asset with one reference, or none; test ContainsRawObject first. Throws when it is no T.
    template <class T> static Ref<T> GetRawObject(const std::string& assetName) {
        const Ref<Engine::Object> object = GetCacheRawObject(assetName);
        if (object == nullptr) return nullptr;
        Ref<T> typed = object.template As<T>();
        if (typed == nullptr) Engine::Fail("the cached asset {} is not of the requested type", assetName);
        AddReferenceByName(assetName);
        return typed;
    }
    /// A copy of the cached template, or any other cached asset itself, with one reference; none when not cached.
    template <class T>
    static Ref<T> InstantiateObject(const std::string& assetName, const Ref<Engine::Transform>& parent = nullptr) {
        return InstantiateByName(assetName, parent).template As<T>();
    }
    /// Without a reference, and possibly destroyed.
    static Ref<Engine::Object> GetCacheRawObject(const std::string& assetName);

    /// Gives one reference back. A copy is destroyed after `delay` seconds; a raw asset goes with its bundle. An object
    /// that is unknown or already destroyed is only logged.
    static void DestroyAsset(const Ref<Engine::Object>& object, float delay = 0);

    /// For the load handles.
    static Ref<Engine::Object> InstantiateObject(const Ref<XAssetBundle>& bundle, const Ref<Engine::Object>& rawObject,
                                                 const std::string& assetName, const Ref<Engine::Transform>& parent);
    static Ref<Engine::Object> AddRawObject(const Ref<XAssetBundle>& bundle, const Ref<Engine::Object>& object,
                                            const std::string& assetName);
    static Ref<Engine::Object> AddRawObjectNotRef(const Ref<XAssetBundle>& bundle, const Ref<Engine::Object>& object,
                                                  const std::string& assetName);
    /// `instance` is a copy of `rawObject`, or that asset itself.
    static void AddReference(const Ref<XAssetBundle>& bundle, const Ref<Engine::Object>& instance,
                             const Ref<Engine::Object>& rawObject, const std::string& assetName, bool addReference);

    /// Schedules the bundle's unload in 30 seconds, unless one of its assets is referenced.
    static void CheckAssetBundleRawObjectRef(XAssetBundle& bundle);
    /// Forgets the bundle's assets and copies, destroying nothing.
    static void UnloadCacheByAssetBudnle(const Ref<XAssetBundle>& bundle);
    /// Forgets everything, destroying nothing.
    static void ClearCache();
    /// Both do nothing: assets leave memory with their bundles.
    static void UnloadUnusedObject() {}
    static void NullExamine() {}

private:
    static void AddReferenceByName(const std::string& assetName);
    static Ref<Engine::Object> InstantiateByName(const std::string& assetName, const Ref<Engine::Transform>& parent);
    static void UnReference(const Ref<Engine::Object>& object, float delay);
    static void Destroy(const Ref<Engine::Object>& object, float delay, bool isCopy);
};

} // namespace AssetManagement
