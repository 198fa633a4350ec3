#pragma once

#include "engine/animation/StateBehaviour.h"

/// Named by the states of fight controllers: entering such a state ends the one-shot flags of the moves before it.
class FightStandTT : public Engine::StateBehaviour {
public:
    void OnStateEnter(const Ref<Engine::Animator>& animator) override;
};
