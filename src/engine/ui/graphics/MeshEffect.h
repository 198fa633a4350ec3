#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// Changes the mesh of the graphic on its object after each rebuild. Effects run in component order, enabled or not, so
/// each tests IsActive for itself.
class MeshEffect : public UiBehaviour {
public:
    /// The graphic on the same object, if any.
    Ref<Graphic> graphic() const { return GetComponent<Graphic>(); }
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

protected:
    /// Has the graphic rebuilt.
    void Redraw();

    void OnEnable() override { Redraw(); }
    void OnDisable() override { Redraw(); }
};

} // namespace Engine
