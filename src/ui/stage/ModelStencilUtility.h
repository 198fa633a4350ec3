#pragma once

#include "engine/render/Renderer.h"

/// Sets the stencil test of models, on their renderers' own materials.
class ModelStencilUtility {
public:
    /// Lets the active renderers on and below the object draw everywhere again. Nothing for a missing object.
    static void TryRemoveRendererFromStencil(const Ref<Engine::SceneObject>& gobj);
    static void RemoveRendererFromStencil(Engine::Renderer& renderer) { SetStencil(renderer, 0, 0); }

    /// Also moves the renderer to a queue after the masks.
    HOST_ONLY static void SetStencil(Engine::Renderer& renderer, int reference, int comparison);
    HOST_ONLY static void SetStencil(Engine::Material& material, int reference, int comparison, int queue);
};
