/*
 * Keeps the trigger tracker's list of bodies in step with their creation and destruction.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/TriggerTracker.h"

namespace Engine {

void RigidBody::OnCreate() {
    TriggerTracker::Current().bodies.Add(this);
}
void RigidBody::OnDestroy() {
    TriggerTracker::Current().bodies.Remove(this);
}

} // namespace Engine
