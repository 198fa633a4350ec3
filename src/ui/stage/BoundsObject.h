#pragma once

#include "engine/base/Bounds.h"
#include "engine/scene/Behaviour.h"

/// A box that the model stages read from their display scenes.
class BoundsObject : public Engine::Behaviour {
public:
    /// Its centre counts from the object's position.
    STORED Engine::Bounds bounds;
};
