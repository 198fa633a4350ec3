#pragma once

#include "engine/scene/Transform.h"

/// Where the player's attention is: what proximity triggers measure from, and where the weather looks for a roof.
class SceneFocus {
public:
    /// None until the game sets it.
    static Ref<Engine::Transform> focusTarget;
};
