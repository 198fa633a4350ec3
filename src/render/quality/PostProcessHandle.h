#pragma once

#include "engine/base/Map.h"
#include "engine/postprocess/PostProcessLayer.h"
#include "engine/scene/SceneObject.h"

/// One camera object's post-processing: its layer and the volumes added through it, by key.
class PostProcessHandle : public Engine::Counted {
public:
    static constexpr const char* keyPrefix = "key_";

    /// Takes the object's layer, adding one when missing, with the stored resources and the mask "Default" alone.
    explicit PostProcessHandle(const Ref<Engine::SceneObject>& sceneObject);

    Ref<Engine::PostProcessLayer> layer;
    Ref<Engine::Map<std::string, Ref<Engine::PostProcessVolume>>> volumeMap =
        New<Engine::Map<std::string, Ref<Engine::PostProcessVolume>>>();
    Ref<Engine::SceneObject> sceneObject;

    /// The layer's mask becomes the layers of these names; names that are no layer are skipped.
    void SetVolumeLayer(const std::vector<std::string>& layerNames);
    bool TryGetVolume(const std::string& key, OUT Ref<Engine::PostProcessVolume>& volume) const;
    /// The volume under `key`, unchanged when it exists; else a new one on the object. An empty key takes the next
    /// free "key_" + n. None once the object is gone.
    Ref<Engine::PostProcessVolume> AddVolume(const std::string& key, bool isGlobal, int priority);
    /// Destroys the volume and the profile that was made for it at run time.
    void RemoveVolume(const std::string& key);
    /// False once the object is gone; takes the object's layer again when it was removed.
    bool IsValid();
    /// Destroys every volume and the layer.
    void Dispose();

private:
    int selfAddCounter = 0;
};
