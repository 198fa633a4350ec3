/*
 * Picks the ramp and saturation anew for each picture, so a replacement takes effect, or ends,
 * with the next one drawn.
 */
#include "render/imageeffects/ColorCorrectionRamp.h"

#include "engine/render/Graphics.h"

using namespace Engine;

namespace {

const int _RampTex_ID = Shader::PropertyToID("_RampTex");
const int _Saturation_ID = Shader::PropertyToID("_Saturation");

} // namespace

void XImageEffects::ColorCorrectionRamp::RenderImage(const Ref<RenderTexture>& source,
                                                     const Ref<RenderTexture>& destination) {
    // Ramp and saturation switch as a pair: while a replacement is set, `saturation` is ignored,
    // even if replaceSaturation was left at 1.
    const bool isReplaced = bool(replaceTextureRamp);
    const Ref<Texture> ramp = isReplaced ? replaceTextureRamp : textureRamp;
    if (!ramp) return Graphics::Blit(source, destination);
    m_Material->SetTexture(_RampTex_ID, ramp);
    m_Material->SetFloat(_Saturation_ID, isReplaced ? replaceSaturation : saturation);
    Graphics::Blit(source, destination, m_Material);
}
