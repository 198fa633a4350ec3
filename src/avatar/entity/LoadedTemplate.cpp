/*
 * Hides from callers whether a template came from the asset system or the built-in resources. A
 * null loader marks the built-in case, and the queries branch on it.
 */
#include "avatar/entity/LoadedTemplate.h"

#include "avatar/PartAssets.h"
#include "engine/content/BuiltinResources.h"

using namespace Engine;
using AssetManagement::AssetInternalLoader;

LoadedTemplate::LoadedTemplate(Ref<AssetInternalLoader> loader, Ref<SceneObject> builtIn)
    : m_Loader(std::move(loader)), m_BuiltIn(std::move(builtIn)) {}

void LoadedTemplate::Load(XAvatar::LoadType source, const std::string& name,
                          std::function<void(const LoadedTemplate&)> onEnd) {
    if (source == XAvatar::LoadType::Resources) {
        BuiltinResources::LoadAsync(name, Reflect::ClassOf<SceneObject>())
            ->onDone.Add([onEnd](Ref<AsyncOperation> done) {
                // A result that is missing or not a SceneObject becomes null here, which Exists()
                // then reports as false.
                onEnd(LoadedTemplate(nullptr, done.As<AssetRequest>()->asset().As<SceneObject>()));
            });
    } else {
        WhenLoaded(AssetManagement::AssetUtility::LoadAsset<SceneObject>(name),
                   [onEnd](Ref<AssetInternalLoader> loader) { onEnd(LoadedTemplate(loader, nullptr)); });
    }
}

bool LoadedTemplate::Exists() const {
    // The loader's raw object is looked at only when there is no error.
    return IsBuiltIn() ? bool(m_BuiltIn) : Error().empty() && m_Loader->GetRawObject().As<SceneObject>();
}

std::string LoadedTemplate::Error() const {
    return IsBuiltIn() ? "" : m_Loader->Error();
}

// Check Exists() first: for a built-in template that was not found, m_BuiltIn is null.
Ref<SceneObject> LoadedTemplate::Instantiate(const Ref<Transform>& parent) const {
    return IsBuiltIn() ? m_BuiltIn->Instantiate(parent) : m_Loader->Instantiate<SceneObject>(parent);
}
