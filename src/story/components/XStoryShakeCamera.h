#pragma once

#include "engine/render/Camera.h"

/// Shakes a camera for `setShakeTime` seconds of game time each time it is enabled.
class XStoryShakeCamera : public Engine::Behaviour {
public:
    STORED float shakeLevel = 3;
    STORED float setShakeTime = 0.5f;
    STORED float shakeFps = 45;
    bool isshakeCamera = false;
    float fps = 0;
    float shakeTime = 0;
    float frameTime = 0;
    /// Set to 0.005 on each enabling.
    STORED float shakeDelta = 0.005f;
    STORED Ref<Engine::Camera> selfCamera;
    Engine::Vector3 orignalPos;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
};
