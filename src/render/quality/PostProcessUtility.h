#pragma once

#include "engine/render/Camera.h"
#include "render/quality/PostProcessHandle.h"
#include "render/quality/XPostProcessResources.h"

/// One post-processing handle per camera object, by the object's instance id, and the resources that every layer
/// gets. Handles of destroyed objects are dropped when they are next looked up.
class PostProcessUtility {
public:
    using HandleMap = Engine::Map<int, Ref<PostProcessHandle>>;

    static Ref<HandleMap> handleMap();
    static Ref<Engine::PostProcessResources> postProcessResources();

    /// Stores the resources and gives them to the layer of every valid handle. None is ignored.
    static void Init(const Ref<Engine::PostProcessResources>& resources);

    /// The object's valid handle, else a new one; none for none.
    EXTENDS(SceneObject) static Ref<PostProcessHandle> ApplyPPVToCamera(const Ref<Engine::SceneObject>& go);
    EXTENDS(Camera) static Ref<PostProcessHandle> ApplyPPVToCamera(const Ref<Engine::Camera>& camera);
    /// None for an object without a handle, and for one that was destroyed, whose entry goes.
    EXTENDS(SceneObject) static Ref<PostProcessHandle> TryGetPostProcessHandle(const Ref<Engine::SceneObject>& go);
    EXTENDS(SceneObject) static void RemovePostProcessHandle(const Ref<Engine::SceneObject>& go);
};
