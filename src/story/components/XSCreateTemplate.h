#pragma once

#include "engine/particles/ParticleSystem.h"

/// Copies a template under itself for as long as it lives. Under an object named "camera..." or "...sxj..." the
/// copy's cameras are made ready for a story; its first particle system may play at real speed.
class XSCreateTemplate : public Engine::Behaviour {
public:
    STORED Ref<Engine::SceneObject> m_RawSceneObject;
    Ref<Engine::SceneObject> m_Inatance;
    Ref<Engine::ParticleSystem> m_ParticleSystem;
    STORED bool m_EffectIgnoreTimeScale = false;
    /// 0 keeps each camera's own mask, less the layers that a story camera must not draw.
    STORED int m_CameraLayerMask = 0;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void PrepareCameras();

    /// The real time at which the copy was made, which its effect plays from.
    double m_MadeAt = 0;
};
