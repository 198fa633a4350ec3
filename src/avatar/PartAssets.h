#pragma once

// How the parts of either kind of avatar get their assets and give them back.

#include "assets/AssetUtility.h"
#include "engine/scene/SceneObject.h"

#include <optional>

/// An asset on its way: await it, test Error, then take the asset or a copy, each with one reference.
template <class T> class AssetLoad : public Engine::Counted {
public:
    /// Done from the start when the asset is in the cache.
    static Ref<AssetLoad> Shared(const std::string& name) {
        return AssetManagement::AssetCache::ContainsRawObject(name) ? New<AssetLoad>(name, nullptr) : Fresh(name);
    }
    /// Always goes through a loader, as Instantiate needs; without one, it has failed.
    static Ref<AssetLoad> Fresh(const std::string& name) {
        return New<AssetLoad>(name, AssetManagement::AssetUtility::LoadAsset<T>(name), true);
    }

    AssetLoad(std::string name, Ref<AssetManagement::AssetInternalLoader> loader, bool needsLoader = false)
        : m_Name(std::move(name)), m_Loader(std::move(loader)), m_NeedsLoader(needsLoader) {}

    bool IsDone() const { return !m_Loader || m_Loader->IsDone(); }
    /// Takes the loader's next step now, which can save a frame.
    void Hurry() const {
        if (m_Loader) m_Loader->Update();
    }

    /// Empty exactly when there is a T to take.
    std::string Error() const {
        if (m_NeedsLoader && !m_Loader) return "the asset system did not begin the load";
        if (m_Loader && !m_Loader->Error().empty()) return m_Loader->Error();
        const Ref<Engine::Object> asset =
            m_Loader ? m_Loader->GetRawObject() : AssetManagement::AssetCache::GetCacheRawObject(m_Name);
        return asset.template As<T>() ? "" : "there is no such asset of the requested type";
    }

    Ref<T> Take() const {
        return m_Loader ? m_Loader->template GetRawObject<T>() : AssetManagement::AssetCache::GetRawObject<T>(m_Name);
    }
    /// None without a loader, and when the copy could not be made.
    Ref<T> Instantiate(const Ref<Engine::Transform>& parent) const {
        return m_Loader ? m_Loader->template Instantiate<T>(parent) : nullptr;
    }

private:
    std::string m_Name;
    Ref<AssetManagement::AssetInternalLoader> m_Loader;
    bool m_NeedsLoader;
};

/// An idle copy of the template, activated at the origin of `parent`; none when the pool has none.
Ref<Engine::SceneObject> TakeFromPool(const char* poolName, const std::string& assetName,
                                      const Ref<Engine::Transform>& parent);
/// A copy that has no name, or that is already being destroyed with its avatar, is discarded instead.
void ReturnToPool(const char* poolName, const std::optional<std::string>& assetName,
                  const Ref<Engine::Transform>& copy);
