#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/graphics/Graphic.h"
#include "ui/stage/IModelStencil.h"

namespace Engine {
class Material;
} // namespace Engine

/// Confines the 3D models below it to the graphic on its object, which is drawn before them and marks the stencil
/// buffer. It applies itself whenever it is enabled; disabling it undoes nothing.
///
/// Masks share the registry's material, whose reference is that of the latest. Masks with different references need
/// materials of their own.
class XGUIModelStencil : public Engine::UiBehaviour, public IModelStencil {
public:
    STORED int stencilRef = 2;

    PROPERTY int StencilRef() const override { return stencilRef; }
    Ref<Engine::Graphic> graphic() const { return m_Graphic; }

    /// Takes the graphic and the renderers as they are now. Without a graphic nothing is masked.
    void Refresh();

    void TryGetRendererNdoProcess(const Ref<Engine::SceneObject>& gobj, int stencilComp) override;
    void AddRendererToStencil(Engine::Renderer& renderer, int stencilComp);
    /// The same for interface graphics, on the materials that they have.
    void TryGetGraphicNdoProcess(const Ref<Engine::SceneObject>& gobj, int stencilCompOp);
    void AddGraphicToStencil(Engine::Graphic& renderer, int stencilCompOp);

protected:
    void OnEnable() override { Refresh(); }

private:
    void ReleaseGraphic();
    void UpdateGraphicMaterial();

    /// Templates carry these; they have no effect.
    STORED bool includeUI = false;
    STORED bool changeQueueRnender = false;
    STORED int queueSet = 3000;
    STORED int queue = 3000;

    Ref<Engine::Graphic> m_Graphic;
    Ref<Engine::Material> graphicMaterialBackUp;
};
