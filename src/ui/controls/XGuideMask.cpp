/*
 * Gives the graphic a material built from the guide shader and copies three stored values into it.
 * SetMaterial stores the values before it writes them, so those that come before OnStart are
 * written again once the new material is in place.
 */
#include "ui/controls/XGuideMask.h"

#include "engine/render/Material.h"
#include "engine/ui/graphics/Graphic.h"
#include "render/XShader.h"

using namespace Engine;

namespace {

constexpr const char* kGuideShader = "X_Shader/G_GUI/GuideMask";

} // namespace

void XGuideMask::OnCreate() {
    graphic = GetComponent<Graphic>();
}

void XGuideMask::OnStart() {
    const Ref<Shader> shader = XShader::GetShader(kGuideShader);
    if (!shader) return;
    // Each component makes its own material, so two masks can hold different values.
    const Ref<Material> material = New<Material>(shader);
    if (graphic) graphic->set_material(material);
    SetMat();
}

void XGuideMask::SetMaterial(int _maskType, float _screenWidth, Vector4 _vector4) {
    maskType = _maskType;
    screenWidth = _screenWidth;
    vector4 = _vector4;
    SetMat();
}

void XGuideMask::SetMat() {
    const Ref<Material> material = graphic ? graphic->material() : nullptr;
    if (!material) return;
    material->SetFloat("_MaskType", float(maskType));
    material->SetFloat("_ScreenWidth", screenWidth);
    material->SetVector("_Origin", vector4);
    graphic->SetMaterialDirty();
}
