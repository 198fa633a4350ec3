#pragma once

#include "mapfight/agents/EtTriggerAgent.h"

namespace RUdar::Scene {

/// The trigger agent of the local player: it also passes on the trigger volumes that the player walks into, jump
/// links to the entity and play-effect scene triggers to the scripts.
class LocalEtTriggerAgent : public EtTriggerAgent, public Engine::TriggerListener {
public:
    /// (1, the effect's asset name) for a play-effect scene trigger.
    Engine::Callback<void(int type, std::string assetName)> triggerEnter;
    /// Never called.
    Engine::Callback<void()> triggerExit;

    void Resetx() override;

private:
    void OnTriggerEnter(const Ref<Engine::Collider>& other) override;
};

} // namespace RUdar::Scene
