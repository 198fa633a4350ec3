/*
 * Gives animation tests two components: one records the text it hears or disturbs its animator or
 * object mid-call, down to removing the animator's controller; the other turns off a flag when a
 * state is entered.
 */
#pragma once

#include "engine/animation/Animator.h"

namespace AnimationTests {

/// Receives clip events.
class EventListener : public Engine::Behaviour {
public:
    std::string heard;

    void Hear(const std::string& text) { heard += text; }
    void Vanish() { sceneObject()->DestroyImmediate(); }
    void Meddle() {
        const Ref<Engine::Animator> animator = GetComponent<Engine::Animator>();
        animator->currentClip()->ClearEvents();
        animator->Advance(1);
        animator->set_controller(nullptr);
    }
};

class ClearsArmed : public Engine::StateBehaviour {
public:
    void OnStateEnter(const Ref<Engine::Animator>& animator) override { animator->SetBool("armed", false); }
};

} // namespace AnimationTests
