#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

namespace BigWorld {

/// Keeps the head HUDs of each entity type within their budget, by `visibleHUDPriority`. A new HUD stays invisible
/// until the next pass, which follows a little while after HUDs have come or gone.
class GMEntityVisibleHUDComponet : public Engine::Behaviour {
public:
    /// Asks for a pass in the next frame. If one is already pending, that one will do.
    static bool nextFrameForce;

    /// Real seconds from the first change to the pass.
    float tickTime = 1;

    void UpdateEntityHUDVisible();

private:
    void OnUpdate() override;

    /// The real time since which a pass has been pending.
    std::optional<double> m_LastTime;
};

} // namespace BigWorld
