#include "mapfight/agents/EtConstraintAgent.h"

#include "engine/animation/ParentConstraint.h"

namespace RUdar::Scene {

void EtConstraintAgent::OnCreate() {
    m_Constraint = GetOrAddComponent<Engine::ParentConstraint>();
}

// Adding a source per attachment would leave the old targets in, and the entity would follow a blend of them.
void EtConstraintAgent::OnSetSource(const Ref<Engine::Transform>& target) {
    Engine::ConstraintSource source =
        m_Constraint->sourceCount() > 0 ? m_Constraint->GetSource(0) : Engine::ConstraintSource();
    source.transform = target;
    source.weight = 1;
    while (m_Constraint->sourceCount() > 0) m_Constraint->RemoveSource(m_Constraint->sourceCount() - 1);
    m_Constraint->AddSource(source);
    m_Constraint->isActive = true;
}

void EtConstraintAgent::Resetx() {
    if (m_Constraint) m_Constraint->isActive = false;
}

} // namespace RUdar::Scene
