/*
 * Keeps a registry of handles by instance id, along with the shared resources. Asking for a
 * camera's handle looks it up, checks it and makes one only when no valid handle is left.
 * Resources reach layers both ways: `Init` pushes them to existing handles, and later handles read
 * them in their constructor.
 */
#include "render/quality/PostProcessUtility.h"

#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

struct Registry {
    Ref<PostProcessUtility::HandleMap> handles = New<PostProcessUtility::HandleMap>();
    Ref<PostProcessResources> resources;
};

GameStatic<Registry> s_Registry;

} // namespace

Ref<PostProcessUtility::HandleMap> PostProcessUtility::handleMap() {
    return s_Registry->handles;
}

Ref<PostProcessResources> PostProcessUtility::postProcessResources() {
    return s_Registry->resources;
}

void PostProcessUtility::Init(const Ref<PostProcessResources>& resources) {
    if (!resources) return;
    s_Registry->resources = resources;
    // `IsValid` also restores a removed layer, so `layer` can be used right after it.
    for (const auto& [id, handle] : *s_Registry->handles)
        if (handle->IsValid()) handle->layer->Init(resources);
}

Ref<PostProcessHandle> PostProcessUtility::ApplyPPVToCamera(const Ref<SceneObject>& go) {
    if (!go) return nullptr;
    if (Ref<PostProcessHandle> handle = TryGetPostProcessHandle(go)) return handle;
    const Ref<PostProcessHandle> handle = New<PostProcessHandle>(go);
    s_Registry->handles->Set(go->instanceId(), handle);
    return handle;
}

Ref<PostProcessHandle> PostProcessUtility::ApplyPPVToCamera(const Ref<Camera>& camera) {
    return camera ? ApplyPPVToCamera(camera->sceneObject()) : nullptr;
}

Ref<PostProcessHandle> PostProcessUtility::TryGetPostProcessHandle(const Ref<SceneObject>& go) {
    // Tests for an empty reference rather than a destroyed object, because a destroyed one still
    // has the id under which its stale entry must be dropped.
    if (go.IsEmpty()) return nullptr;
    Ref<PostProcessHandle> handle;
    if (!s_Registry->handles->TryGetValue(go->instanceId(), handle)) return nullptr;
    if (handle->IsValid()) return handle;
    s_Registry->handles->Remove(go->instanceId());
    return nullptr;
}

// Doesn't ask `IsValid`, so the handle of a destroyed object is disposed of too, and no layer is
// added just to be destroyed.
void PostProcessUtility::RemovePostProcessHandle(const Ref<SceneObject>& go) {
    Ref<PostProcessHandle> handle;
    if (go.IsEmpty() || !s_Registry->handles->TryGetValue(go->instanceId(), handle)) return;
    handle->Dispose();
    s_Registry->handles->Remove(go->instanceId());
}
