#pragma once

#include "engine/base/Vector2.h"
#include "render/imageeffects/ImageEffectBase.h"

namespace XImageEffects {

/// Smears the picture away from a centre, easing in on Show and out on Hide; it switches itself off once the blur has
/// eased to nothing.
class RadialBlurEffect : public ImageEffectBase {
public:
    /// Passes 0 (the smear) and 1 (the mix over the picture).
    STORED Ref<Engine::Shader> radialBlurShader;
    STORED float blurFactor = 0.0109f;
    /// How much of the smear shows, 0 to 1.
    STORED float lerpFactor = 0;
    /// The smear works at 1/2^downSampleFactor of the picture's size, kept within 0..30.
    STORED int downSampleFactor = 2;
    STORED Engine::Vector2 blurCenter{0.5f, 0.5f};

    /// Enables the effect and eases toward `lerp`.
    void Show(float lerp);
    /// Eases back to nothing.
    void Hide() { targetLerp = 0; }

private:
    bool CheckResources() override { return CheckShaderAndCreateMaterial(radialBlurShader, m_Material) != nullptr; }
    void RenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;
    void OnUpdate() override;

    Ref<Engine::Material> m_Material;
    float targetLerp = 0;
    bool bEnabled = false;
};

} // namespace XImageEffects
