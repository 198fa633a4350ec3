#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace XGUI {

/// An area that takes hits and draws nothing.
class XNoDrawingView : public Engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(Engine::MeshBuilder& /*mesh*/) override {}
};

} // namespace XGUI
