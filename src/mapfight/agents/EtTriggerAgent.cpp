/*
 * Turns the distance between the shared focus and this object into one enter and one exit callback
 * per visit. SetTriigerLocal arms the check, UpdateEx compares and keeps the last known side in
 * m_BeenTrigger, and Resetx disarms it and forgets that side without firing the exit callback.
 */
#include "mapfight/agents/EtTriggerAgent.h"

#include "engine/scene/Time.h"
#include "scene/SceneFocus.h"

namespace RUdar::Scene {

void EtTriggerAgent::OnCreate() {
    mtransform = transform();
}

void EtTriggerAgent::SetTriigerLocal(const Call& onTrigger, float dis) {
    OnLuaTrigger = onTrigger;
    triggerDis = dis;
    trigger = true;
}

void EtTriggerAgent::SetTriigerLocal(const Call& onTrigger, const Call& onTriggerExit, float dis) {
    OnLuaTriggerExit = onTriggerExit;
    SetTriigerLocal(onTrigger, dis);
}

void EtTriggerAgent::UpdateEx() {
    if (Engine::Time::frameCount() % 2 != 0) return;
    const Ref<Engine::Transform>& focus = SceneFocus::focusTarget;
    if (!trigger || !focus || !visible || !mtransform) return;
    const float distance = Engine::Vector3::Distance(focus->position(), mtransform->position());
    // The limit itself is outside: with triggerDis 1, 0.9 enters and 1.0 leaves.
    if (distance < triggerDis) {
        if (m_BeenTrigger) return;
        m_BeenTrigger = true;
        OnLuaTrigger();
    } else if (m_BeenTrigger) {
        m_BeenTrigger = false;
        OnLuaTriggerExit();
    }
}

void EtTriggerAgent::Resetx() {
    trigger = false;
    GetTriggerEnter = nullptr;
    m_BeenTrigger = false;
    OnLuaTrigger = nullptr;
    OnLuaTriggerExit = nullptr;
}

} // namespace RUdar::Scene
