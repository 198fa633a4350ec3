#pragma once

#include "engine/render/CameraHook.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace XImageEffects {

/// Drains the colour from its camera's picture. Without a usable shader the picture passes through.
class CameraUnreal : public Engine::ImageEffect {
public:
    /// Meant to be "X_Shader/P_PosEffect/PosEffectCameraUnreal".
    STORED Ref<Engine::Shader> shader;
    /// From 0, unchanged, to 1, all grey.
    STORED float grayScaleAmount = 0;

private:
    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;
    void OnDisable() override { m_Material = nullptr; }

    Ref<Engine::Material> m_Material;
};

} // namespace XImageEffects

/// Fades in the XImageEffects::CameraUnreal of its object.
class CameraUnrealReplace : public Engine::Behaviour {
public:
    /// Grey per second.
    STORED int Speed = 5;

    /// True fades from no grey to 0.8, where it stays; false takes the grey away at once.
    void SetGrayUnreal(bool isGray);

private:
    void OnUpdate() override;
    void Apply(float amount);

    bool m_isGray = false;
    float lerpValue = 0;
};
