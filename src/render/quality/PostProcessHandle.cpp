/*
 * Manages the post-processing layer and keyed volumes of one object. The constructor attaches and
 * sets up the layer, volumes are then added to the same object and recorded in the map, and
 * `Dispose` undoes both. The object can be destroyed while the handle lives on, so methods that
 * need it check first.
 */
#include "render/quality/PostProcessHandle.h"

#include "engine/scene/Layers.h"
#include "render/quality/PostProcessUtility.h"

using namespace Engine;

namespace {

// The profile is destroyed first, while the volume that leads to it still exists.
void DestroyVolume(const Ref<PostProcessVolume>& volume) {
    if (!volume) return;
    volume->DestroyProfile();
    volume->DestroyImmediate();
}

} // namespace

PostProcessHandle::PostProcessHandle(const Ref<SceneObject>& sceneObject) : sceneObject(sceneObject) {
    if (!sceneObject) return;
    layer = sceneObject->GetOrAddComponent<PostProcessLayer>();
    layer->volumeLayer = Layers::Mask({"Default"});
    layer->Init(PostProcessUtility::postProcessResources());
}

void PostProcessHandle::SetVolumeLayer(const std::vector<std::string>& layerNames) {
    if (layer) layer->volumeLayer = Layers::Mask(layerNames);
}

bool PostProcessHandle::TryGetVolume(const std::string& key, Ref<PostProcessVolume>& volume) const {
    return volumeMap->TryGetValue(key, volume);
}

Ref<PostProcessVolume> PostProcessHandle::AddVolume(const std::string& key, bool isGlobal, int priority) {
    if (const Ref<PostProcessVolume>* known = volumeMap->Find(key)) return *known;
    // With "key_0" already chosen by a script, the first empty key tries "key_0", finds it taken
    // and becomes "key_1". The counter never goes back, so numbers of removed volumes aren't
    // reused.
    std::string name = key;
    // A generated key never takes the place of one that a script chose.
    while (name.empty() || volumeMap->ContainsKey(name)) name = keyPrefix + std::to_string(selfAddCounter++);
    if (!sceneObject) return nullptr;
    const Ref<PostProcessVolume> volume = sceneObject->AddComponent<PostProcessVolume>();
    volume->isGlobal = isGlobal;
    volume->priority = float(priority);
    volumeMap->Set(name, volume);
    return volume;
}

void PostProcessHandle::RemoveVolume(const std::string& key) {
    Ref<PostProcessVolume> volume;
    if (key.empty() || !volumeMap->TryGetValue(key, volume)) return;
    // The entry goes first, so the map no longer offers the volume while it is being destroyed.
    volumeMap->Remove(key);
    DestroyVolume(volume);
}

bool PostProcessHandle::IsValid() {
    if (!sceneObject) return false;
    if (!layer) layer = sceneObject->GetOrAddComponent<PostProcessLayer>();
    return true;
}

void PostProcessHandle::Dispose() {
    for (const auto& [key, volume] : *volumeMap) DestroyVolume(volume);
    if (layer) layer->DestroyImmediate();
    // A fresh map is assigned rather than the old one cleared, so anyone still holding the old map
    // keeps its entries.
    volumeMap = New<Map<std::string, Ref<PostProcessVolume>>>();
}
