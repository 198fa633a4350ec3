#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class ParentConstraint;
}

namespace RUdar::Scene {

/// Attaches a map-fight entity to a moving parent through its object's parent constraint.
class EtConstraintAgent : public Engine::Behaviour {
public:
    Ref<Engine::ParentConstraint> constraint() const { return m_Constraint; }

    /// Follows only that target from now on, with the offsets of the first source, and switches the constraint on.
    void OnSetSource(const Ref<Engine::Transform>& target);
    /// Switches the constraint off; its source stays.
    virtual void Resetx();

private:
    void OnCreate() override;

    Ref<Engine::ParentConstraint> m_Constraint;
};

} // namespace RUdar::Scene
