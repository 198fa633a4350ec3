#pragma once

#include "render/imageeffects/ImageEffectBase.h"

namespace XImageEffects {

/// Drains the colour from its camera's picture.
class CameraUnreal : public ImageEffectBase {
public:
    /// Meant to be "X_Shader/P_PosEffect/PosEffectCameraUnreal".
    STORED Ref<Engine::Shader> shader;
    /// From 0, unchanged, to 1, all grey.
    STORED float grayScaleAmount = 0;

private:
    bool CheckResources() override { return CheckShaderAndCreateMaterial(shader, m_Material) != nullptr; }
    void RenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;
    void OnDisable() override { m_Material = nullptr; }

    Ref<Engine::Material> m_Material;
};

} // namespace XImageEffects
