/*
 * Turns the crossings of a collider into counted executions: the mode filters them, Execute uses
 * one up, and the collider goes off when none is left. A derived class that overrides Execute
 * keeps the count only by calling this version too.
 */
#include "scene/triggers/Trigger.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"

using namespace Engine;

void Trigger::OnStart() {
    m_Collider = GetComponent<Collider>();
    if (!m_Collider) m_Collider = AddComponent<BoxCollider>();
    m_Collider->isTrigger = true;
    sceneObject()->set_layer(Layers::Find("EtTrigger"));
}

void Trigger::OnEnable() {
    // A trigger that is used up stays off when it is enabled again.
    if (m_Collider && (triggerCount == kUnlimited || triggerCount >= 1)) m_Collider->set_enabled(true);
}

void Trigger::OnTriggerEnter(const Ref<Collider>& other) {
    if (mode == TriggerMode::Enter || mode == TriggerMode::EnterExit) Execute(TriggerMode::Enter, other);
}

void Trigger::OnTriggerExit(const Ref<Collider>& other) {
    if (mode == TriggerMode::Exit || mode == TriggerMode::EnterExit) Execute(TriggerMode::Exit, other);
}

void Trigger::Execute(TriggerMode, const Ref<Collider>&) {
    if (triggerCount == kUnlimited) return;
    // Never below 0: one more crossing in the same step would otherwise make the count unlimited.
    triggerCount = std::max(triggerCount, 1) - 1;
    if (triggerCount == 0 && m_Collider) m_Collider->set_enabled(false);
}

void Trigger::Dead() {
    if (!IsDestroyed() && triggerCount != kUnlimited && triggerCount <= 1) sceneObject()->SetActive(false);
}

bool Trigger::Approach(float& value, float target, float share) {
    const float next = Math::Lerp(value, target, share);
    // With a share of 0 an unchanged value means no movement rather than a stall, so only a
    // positive share may jump to the target.
    value = share > 0 && next == value ? target : next;
    return value == target;
}
