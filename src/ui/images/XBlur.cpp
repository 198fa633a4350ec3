/*
 * Builds one blur material at the first start that finds the shader and gives it to each image
 * that starts from then on.
 */
#include "ui/images/XBlur.h"

#include "engine/render/Material.h"
#include "engine/scene/Frame.h"
#include "render/XShader.h"

using namespace Engine;

namespace XGUI {
namespace {

GameStatic<Ref<Material>> s_BlurMaterial;

} // namespace

void XBlur::set_Radius(float radius) {
    m_Radius = radius;
    if (*s_BlurMaterial) (*s_BlurMaterial)->SetFloat("_Radius", radius);
}

void XBlur::OnStart() {
    if (!*s_BlurMaterial) {
        const Ref<Shader> shader = XShader::GetShader("X_Shader/G_GUI/Blur");
        if (!shader) return;
        *s_BlurMaterial = New<Material>(shader);
        // A radius set before the material existed was only stored, so it is written now.
        set_Radius(m_Radius);
    }
    set_material(*s_BlurMaterial);
}

} // namespace XGUI
