#pragma once

#include "engine/base/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraHook.h"
#include "engine/render/Material.h"

/// Adds star-shaped glare to bright objects on chosen layers: a hidden camera "BlurMaskCamera", a copy of the main
/// camera made when the component starts, draws those layers into a mask; its bright parts are smeared along
/// `BlurDir` and across it at low resolution and blended over the picture. On a device without image effects, or
/// without a main camera, the component switches itself off and makes no mask camera.
class DiamondCrossFlare : public Engine::ImageEffect {
public:
    STORED Ref<Engine::Shader> m_blurShader;
    STORED Ref<Engine::Shader> m_cutoffShader;
    STORED Ref<Engine::Shader> m_blendShader;
    STORED int m_layerMask = 0;
    /// Divides the bright pass's resolution; raised to at least 0.0625 when the component starts. A value that is
    /// not finite, or negative, is replaced by 1 and 0.0625 with a warning.
    STORED float m_blurSize = 1;
    STORED Engine::Vector2 BlurOffset{-0.01f, 0.01f};
    STORED Engine::Vector2 BlurDir{1, 0.5f};
    STORED float m_lum = 1;
    STORED float m_lumCutoff = 0.85f;
    STORED float m_intensity = 1;

    /// Each made when first read; none when its shader is missing.
    PROPERTY Ref<Engine::Material> BlendMat();
    PROPERTY Ref<Engine::Material> BlurMat();
    PROPERTY Ref<Engine::Material> CutoffMat();
    Ref<Engine::Camera> maskCamera() const { return m_maskCamera; }

    /// The bright pass's size for a picture of that size, and the streaks' size.
    HOST_ONLY static std::pair<int, int> LightSize(int width, int height, float blurSize);
    HOST_ONLY static std::pair<int, int> StreakSize(int width, int height);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;
    void Streak(const Ref<Engine::RenderTexture>& light, const Ref<Engine::RenderTexture>& into, bool isAcross);
    /// `m_blurSize` brought into its range.
    float BlurSize();

    Ref<Engine::Camera> m_maskCamera;
    Ref<Engine::RenderTexture> m_renderTex;
    Ref<Engine::Material> m_blendMat;
    Ref<Engine::Material> m_blurMat;
    Ref<Engine::Material> m_cutoffMat;
};
