/*
 * Sorts the local player's trigger contacts by collider tag: SkipGate goes to GetTriggerEnter,
 * while a play-effect volume tagged SceneTrigger hands its asset name to the script callback.
 */
#include "mapfight/agents/LocalEtTriggerAgent.h"

#include "scene/triggers/Triggers.h"

namespace RUdar::Scene {

namespace {

constexpr int kPlayEffect = 1;

} // namespace

void LocalEtTriggerAgent::OnTriggerEnter(const Ref<Engine::Collider>& other) {
    if (!other) return;
    if (other->CompareTag("SkipGate")) {
        GetTriggerEnter(other);
    } else if (other->CompareTag("SceneTrigger") && triggerEnter) {
        // Empty when the collider carries no such trigger, in which case the contact is dropped.
        const Ref<PlayEffectTrigger> effect = other->GetComponent<Trigger>().As<PlayEffectTrigger>();
        if (effect && effect->curTriggerType == Trigger::TriggerType::PlayEffect)
            triggerEnter(kPlayEffect, effect->assetName);
    }
}

void LocalEtTriggerAgent::Resetx() {
    EtTriggerAgent::Resetx();
    triggerEnter = nullptr;
    triggerExit = nullptr;
}

} // namespace RUdar::Scene
