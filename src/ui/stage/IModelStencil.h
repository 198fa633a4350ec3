#pragma once

#include "engine/base/Ref.h"

namespace Engine {
class SceneObject;
}

/// A mask for the 3D models below it. It works through the material properties "_Stencil" and "_StencilComp", the
/// latter being an Engine::CompareFunction.
class IModelStencil {
public:
    /// 0 or less when there is no mask.
    PROPERTY virtual int StencilRef() const = 0;
    /// Puts the active renderers on and below `gobj` under the mask.
    virtual void TryGetRendererNdoProcess(const Ref<Engine::SceneObject>& gobj, int stencilComp) = 0;

protected:
    ~IModelStencil() = default;
};
