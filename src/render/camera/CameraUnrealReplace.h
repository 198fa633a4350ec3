#pragma once

#include "engine/scene/Behaviour.h"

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
