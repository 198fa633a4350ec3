#pragma once

#include "engine/scene/Behaviour.h"

/// Restarts its object once before its first frame, so that the enable hooks of its components run again.
class AnimationActiveStart : public Engine::Behaviour {
protected:
    void OnStart() override;
};
