/*
 * Sets four named animator flags to false whenever the state is entered.
 */
#include "mapfight/FightStandTT.h"

#include "engine/animation/Animator.h"

void FightStandTT::OnStateEnter(const Ref<Engine::Animator>& animator) {
    for (const char* flag : {"cross", "next", "continue", "isRevive"}) animator->SetBool(flag, false);
}
