#pragma once

#include "engine/render/Camera.h"
#include "engine/render/CameraHook.h"

/// Keeps object layers out of the image effect on its camera: while the effect is on, the camera draws only `layer`,
/// which the effect works on, and a second camera "PPECamera" draws the rest on top, untouched. While the effect is
/// off, or when there is none, the camera draws what it drew when the component started and the second camera rests.
class BloomLayer : public Engine::CameraHook {
public:
    /// The layers that the image effect sees.
    STORED int layer = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnPreRender() override;
    void OnDisable() override;
    bool IsEffectOn() const;

    Ref<Engine::Camera> m_Camera;
    Ref<Engine::Camera> m_PPECamera;
    Ref<Engine::ImageEffect> m_PostEffectsBase;
    int m_LastLayer = -1;
    bool m_HasStarted = false;
};
