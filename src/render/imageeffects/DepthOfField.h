#pragma once

#include "engine/scene/Transform.h"
#include "render/imageeffects/ImageEffectBase.h"

namespace XImageEffects {

/// Keeps a band around the focal distance sharp and blurs the rest, more the farther from it. It asks its camera for
/// a depth texture once, when first enabled; without one the picture passes through.
class DepthOfField : public ImageEffectBase {
public:
    /// Meant to be "X_Shader/P_PosEffect/DepthOfFieldHdr".
    STORED Ref<Engine::Shader> dofHdrShader;
    /// Metres in front of the camera; `focalTransform`, when set, decides it instead.
    STORED float focalLength = 10;
    /// The depth of the sharp band, as a share of the camera's far distance.
    STORED float focalSize = 0.05f;
    /// How fast the blur grows outside the band.
    STORED float aperture = 0.5f;
    /// In texels.
    STORED float maxBlurSize = 2;
    STORED Ref<Engine::Transform> focalTransform;

    /// The distance that is in focus now, in metres.
    float FocalDistance() const;

private:
    bool CheckResources() override { return CheckShaderAndCreateMaterial(dofHdrShader, m_Material) != nullptr; }
    void RenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;
    void OnEnable() override;

    Ref<Engine::Material> m_Material;
    bool m_HasAskedForDepth = false;
};

} // namespace XImageEffects
