#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Ref.h"

#include <vector>

namespace Engine {
class Material;
class Mesh;
class SkinnedMeshRenderer;
class Transform;
} // namespace Engine

namespace BigWorld {

/// What a skinned renderer wears, to be put on another one or back on the same.
struct HOST_ONLY SkinLook {
    Ref<Engine::Mesh> mesh;
    std::vector<Ref<Engine::Material>> materials;
    Engine::Bounds localBounds;
    Ref<Engine::Transform> rootBone;
    std::vector<Ref<Engine::Transform>> bones;

    static SkinLook Of(const Engine::SkinnedMeshRenderer& renderer);
    void PutOn(Engine::SkinnedMeshRenderer& renderer) const;
};

} // namespace BigWorld
