#pragma once

#include "engine/base/Vector3.h"
#include "render/imageeffects/ImageEffectBase.h"

namespace XImageEffects {

/// The fast bloom: what lies above `threshold` is shrunk to a quarter, blurred `blurIterations` times by `blurSize`
/// and added to the picture times `intensity`.
class Bloom : public ImageEffectBase {
public:
    /// Meant to be "X_Shader/P_PosEffect/FastBloom".
    STORED Ref<Engine::Shader> fastBloomShader;
    STORED float threshold = 0.25f;
    STORED float intensity = 0.75f;
    /// Texels between the blur's taps, at quarter size.
    STORED float blurSize = 1;
    /// Kept within 1..4.
    STORED int blurIterations = 1;
    /// (exposure, lift, shoulder): the sum becomes v' = max(v x exposure + lift, 0) / (1 + shoulder x that). Zero
    /// leaves the sum alone.
    STORED Engine::Vector3 tonemapping;

private:
    bool CheckResources() override { return CheckShaderAndCreateMaterial(fastBloomShader, m_Material) != nullptr; }
    void RenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;

    Ref<Engine::Material> m_Material;
};

} // namespace XImageEffects
