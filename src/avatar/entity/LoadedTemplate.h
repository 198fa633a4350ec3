#pragma once

#include "avatar/entity/XAvatar.h"

#include <functional>

namespace AssetManagement {
class AssetInternalLoader;
}

/// The outcome of loading a template from the asset system or from the built-in resources.
class HOST_ONLY LoadedTemplate {
public:
    /// Calls back when the load has ended, well or not. Never, if the asset system refuses to begin it.
    static void Load(XAvatar::LoadType source, const std::string& name,
                     std::function<void(const LoadedTemplate&)> onEnd);

    bool IsBuiltIn() const { return m_Loader == nullptr; }
    bool Exists() const;
    /// The asset system's text, which can be empty even though there is no template.
    std::string Error() const;
    Ref<Engine::SceneObject> Instantiate(const Ref<Engine::Transform>& parent) const;

private:
    LoadedTemplate(Ref<AssetManagement::AssetInternalLoader> loader, Ref<Engine::SceneObject> builtIn);

    Ref<AssetManagement::AssetInternalLoader> m_Loader;
    Ref<Engine::SceneObject> m_BuiltIn;
};
