/*
 * Saves the fog switch and the global rim colour before its camera draws, replaces both for that
 * pass, and puts the saved values back afterwards, so the two hooks must run as a pair.
 */
#include "ui/XGUICamera.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

using namespace Engine;

namespace {

int RimColorId() {
    static const int GlobalRimColor_ID = Shader::PropertyToID("_GlobalRimColor");
    return GlobalRimColor_ID;
}

} // namespace

void XGUICamera::OnPreRender() {
    m_RevertFogState = RenderSettings::fog();
    lastGlobalRimColor = Shader::globals()->GetColor(RimColorId());
    RenderSettings::set_fog(false);
    Shader::globals()->SetColor(RimColorId(), GlobalRimColor);
}

void XGUICamera::OnPostRender() {
    RenderSettings::set_fog(m_RevertFogState);
    Shader::globals()->SetColor(RimColorId(), lastGlobalRimColor);
}
