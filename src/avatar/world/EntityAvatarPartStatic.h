#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

namespace BigWorld {

/// Pins a part's model: late in each frame it puts its object back to the world pose that was recorded or set.
class EntityAvatarPartStatic : public Engine::Behaviour {
public:
    /// One frame from now, records the pose and switches the object's parent constraint off (true) or on.
    void SetStatic(bool b) { StartRoutine(ActiveParentConstraintCo(!b)); }
    void SetStaticPos(Engine::Vector3 position) { m_Position = position; }
    void SetStaticAngles(Engine::Vector3 degrees) { m_Angles = degrees; }

    Engine::Vector3 staticPos() const { return m_Position.value_or(Engine::Vector3()); }
    Engine::Vector3 staticAngles() const { return m_Angles.value_or(Engine::Vector3()); }

private:
    void OnLateUpdate() override;
    Engine::Routine ActiveParentConstraintCo(bool active);

    std::optional<Engine::Vector3> m_Position;
    std::optional<Engine::Vector3> m_Angles;
};

} // namespace BigWorld
