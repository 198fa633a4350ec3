/*
 * Gives the image its effect material after the base has started, and again when InitMaterial is
 * called.
 */
#include "ui/images/XImageEffect.h"

#include "render/XShader.h"

namespace XGUI {

void XImageEffect::OnStart() {
    XImage::OnStart();
    CheckMaterial();
}

void XImageEffect::CheckMaterial() {
    if (m_effectType == ImageEffectType::LiuGuang) set_material(XShader::GetMaterial("GUIDistort"));
}

} // namespace XGUI
