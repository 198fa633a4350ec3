/*
 * Writes a stencil reference, a comparison and a render queue into one material or into those of a
 * renderer. Taking a renderer off the mask is the same write with 0 and 0, so its materials stay
 * in queue 2501 afterwards.
 */
#include "ui/stage/ModelStencilUtility.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

void ModelStencilUtility::TryRemoveRendererFromStencil(const Ref<SceneObject>& gobj) {
    if (!gobj) return;
    for (const Ref<Renderer>& renderer : gobj->GetComponentsInChildren<Renderer>())
        RemoveRendererFromStencil(*renderer);
}

void ModelStencilUtility::SetStencil(Renderer& renderer, int reference, int comparison) {
    constexpr int kModelQueue = 2501;
    // A material slot may be empty and is then skipped.
    for (const Ref<Material>& material : renderer.materials())
        if (material) SetStencil(*material, reference, comparison, kModelQueue);
}

void ModelStencilUtility::SetStencil(Material& material, int reference, int comparison, int queue) {
    material.SetInt("_Stencil", reference);
    material.SetInt("_StencilComp", comparison);
    material.set_renderQueue(queue);
}
