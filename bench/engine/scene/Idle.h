#pragma once

#include "engine/scene/Behaviour.h"

namespace Bench {

/// Overrides hooks, but none of those that run every frame.
class Idle : public Engine::Behaviour {
private:
    void OnEnable() override {}
    void OnStart() override {}
};

} // namespace Bench
