#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Marks the colliders on its object and below it as belonging to something that moves, rather than to the scenery:
/// they set off triggers. Nothing is simulated.
class RigidBody final : public Component {
private:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine
