/*
 * Reads the mesh, materials, bounds and bones of a skinned renderer and writes them to another,
 * sharing the referenced objects and so creating no material copies.
 */
#include "avatar/world/SkinLook.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace BigWorld {

SkinLook SkinLook::Of(const Engine::SkinnedMeshRenderer& renderer) {
    return {renderer.sharedMesh, renderer.sharedMaterials(), renderer.localBounds, renderer.rootBone, renderer.bones};
}

void SkinLook::PutOn(Engine::SkinnedMeshRenderer& renderer) const {
    renderer.sharedMesh = mesh;
    renderer.set_sharedMaterials(materials);
    renderer.localBounds = localBounds;
    renderer.rootBone = rootBone;
    renderer.bones = bones;
}

} // namespace BigWorld
