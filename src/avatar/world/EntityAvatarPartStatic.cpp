#include "avatar/world/EntityAvatarPartStatic.h"

#include "engine/animation/ParentConstraint.h"

using namespace Engine;

namespace BigWorld {

void EntityAvatarPartStatic::OnLateUpdate() {
    if (m_Position) transform()->set_position(*m_Position);
    if (m_Angles) transform()->set_eulerAngles(*m_Angles);
}

Routine EntityAvatarPartStatic::ActiveParentConstraintCo(bool active) {
    // Lets the constraint put a freshly loaded part on its bone first.
    co_await NextFrame();
    m_Position = transform()->position();
    m_Angles = transform()->eulerAngles();
    if (const auto constraint = GetComponent<ParentConstraint>()) constraint->isActive = active;
}

} // namespace BigWorld
