#pragma once

#include "engine/base/Ref.h"
#include "engine/render/RenderState.h"

namespace Engine {
class Material;
}

/// Copies of materials with a stencil test, shared among those who ask for the same and counted.
class ModelStencilMaterial {
public:
    /// Gives `baseMat` itself when it is missing or the id is 0 or less.
    static Ref<Engine::Material> Add(const Ref<Engine::Material>& baseMat, int stencilID,
                                     Engine::CompareFunction compareFunction);
    /// Gives the base material, or none for a material that is no such copy. The last user destroys the copy.
    static Ref<Engine::Material> Remove(const Ref<Engine::Material>& customMat);
    static void ClearAll();
};
