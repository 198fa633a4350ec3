#pragma once

#include "render/imageeffects/ImageEffectBase.h"

namespace XImageEffects {

/// The lens-flare bloom: a bright pass above `bloomThreshold` at quarter size, separable blurs spread by
/// `sepBlurSpread`, a flare of that mirrored through the centre, and both blended over the picture times
/// `bloomIntensity`.
class BloomPlus : public ImageEffectBase {
public:
    STORED float bloomIntensity = 0.5f;
    STORED float bloomThreshold = 0.5f;
    /// Kept within 1..4.
    STORED int bloomBlurIterations = 2;
    STORED float sepBlurSpread = 2.5f;

    /// "X_Shader/P_PosEffect/Flare", "X_Shader/P_PosEffect/BloomBlend", "X_Shader/P_PosEffect/FlareBlur" and
    /// "X_Shader/P_PosEffect/BrightPass".
    STORED Ref<Engine::Shader> lensFlareShader;
    STORED Ref<Engine::Shader> screenBlendShader;
    STORED Ref<Engine::Shader> blurAndFlaresShader;
    STORED Ref<Engine::Shader> brightPassFilterShader;

private:
    bool CheckResources() override;
    void RenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;

    Ref<Engine::Material> m_LensFlareMaterial;
    Ref<Engine::Material> m_ScreenBlend;
    Ref<Engine::Material> m_BlurAndFlaresMaterial;
    Ref<Engine::Material> m_BrightPassFilterMaterial;
};

} // namespace XImageEffects
