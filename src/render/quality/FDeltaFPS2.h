#pragma once

#include "engine/scene/Behaviour.h"

/// While `Switch` is on, sets the target frame rate back to `Fps` on every tenth frame.
class FDeltaFPS2 : public Engine::Behaviour {
public:
    STORED int Fps = 0;
    STORED bool Switch = false;

private:
    void OnUpdate() override;
};
