/*
 * Shows 3D models only where an interface graphic has been drawn. Refresh gives the graphic on the
 * object a stencil-marking material in an early render queue, then sets the renderers below to
 * compare against the same reference. The graphic's former material is kept, and the next Refresh
 * puts it back before starting over. Without a graphic, the renderers get a disabled comparison
 * instead.
 */
#include "ui/stage/XGUIModelStencil.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "render/XShader.h"
#include "ui/stage/ModelStencilUtility.h"

using namespace Engine;

namespace {

// Below kInterfaceQueue, so the mask draws ahead of the interface and its mark is already there
// for the models.
constexpr int kMaskQueue = 2450;
constexpr int kInterfaceQueue = 3000;

bool MarksStencil(const Ref<Material>& material) {
    return material && material->shader() && material->shader()->name() == "X_Shader/G_GUI/ModelStenil";
}

} // namespace

void XGUIModelStencil::Refresh() {
    // Must come before the material is read again; otherwise the backup would become the stencil
    // material and the original would be lost.
    if (m_Graphic) ReleaseGraphic();
    m_Graphic = GetComponent<Graphic>();
    if (m_Graphic) UpdateGraphicMaterial();
    TryGetRendererNdoProcess(sceneObject(), int(m_Graphic ? CompareFunction::Equal : CompareFunction::Disabled));
}

void XGUIModelStencil::ReleaseGraphic() {
    if (const Ref<Material> material = m_Graphic->material(); MarksStencil(material))
        ModelStencilUtility::SetStencil(*material, stencilRef, int(CompareFunction::Disabled), kInterfaceQueue);
    m_Graphic->set_material(graphicMaterialBackUp);
}

void XGUIModelStencil::UpdateGraphicMaterial() {
    graphicMaterialBackUp = m_Graphic->material();
    // A graphic whose own material already marks the stencil keeps it; another gets the
    // registry's, if there is one.
    if (!MarksStencil(graphicMaterialBackUp))
        if (const Ref<Material> shared = XShader::GetMaterial("ModelStencilMat")) m_Graphic->set_material(shared);

    if (const Ref<Material> material = m_Graphic->material(); MarksStencil(material))
        ModelStencilUtility::SetStencil(*material, stencilRef, int(CompareFunction::Always), kMaskQueue);
    else
        Log::Warning("没有找到模型蒙版shader: X_Shader/G_GUI/ModelStenil");
}

void XGUIModelStencil::TryGetRendererNdoProcess(const Ref<SceneObject>& gobj, int stencilComp) {
    for (const Ref<Renderer>& renderer : gobj->GetComponentsInChildren<Renderer>())
        AddRendererToStencil(*renderer, stencilComp);
}

void XGUIModelStencil::AddRendererToStencil(Renderer& renderer, int stencilComp) {
    ModelStencilUtility::SetStencil(renderer, stencilRef, stencilComp);
}

void XGUIModelStencil::TryGetGraphicNdoProcess(const Ref<SceneObject>& gobj, int stencilCompOp) {
    for (const Ref<Graphic>& graphic : gobj->GetComponentsInChildren<Graphic>())
        AddGraphicToStencil(*graphic, stencilCompOp);
}

void XGUIModelStencil::AddGraphicToStencil(Graphic& renderer, int stencilCompOp) {
    // A test on the default material would mask the whole interface.
    if (renderer.material() == renderer.defaultMaterial()) renderer.set_material(New<Material>(renderer.material()));
    // The material is fetched anew, because the line above may have swapped in a copy.
    ModelStencilUtility::SetStencil(*renderer.material(), stencilRef, stencilCompOp, kInterfaceQueue);
}
