#pragma once

#include "render/imageeffects/ImageEffectBase.h"

namespace XImageEffects {

/// Grades the picture through a ramp texture: each channel is looked up in its own row of the ramp (red at the top,
/// then green, then blue) and mixed with the luminance by the saturation. Without any ramp texture the picture passes
/// through.
class ColorCorrectionRamp : public ImageEffectBase {
public:
    /// Meant to be "X_Shader/P_PosEffect/ColorCorrectionEffect".
    STORED Ref<Engine::Shader> shader;
    STORED Ref<Engine::Texture> textureRamp;
    STORED float saturation = 1;
    /// While set, used in place of `textureRamp` and `saturation`.
    STORED Ref<Engine::Texture> replaceTextureRamp;
    STORED float replaceSaturation = 1;

private:
    bool CheckResources() override { return CheckShaderAndCreateMaterial(shader, m_Material) != nullptr; }
    void RenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;

    Ref<Engine::Material> m_Material;
};

} // namespace XImageEffects
