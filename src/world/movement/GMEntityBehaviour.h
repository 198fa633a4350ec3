#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"

/// Passes on what an entity's object runs into.
class GMEntityBehaviour : public Engine::Behaviour, public Engine::ControllerHitListener {
public:
    /// For the scripts' own use.
    STORED float jumpPower = 4;
    STORED float jumpTime = 1;

    Engine::Event<void(const Engine::ControllerColliderHit& hit)> onControllerColliderHit;
    /// Raised by a jump gate, with its own collider, when the entity enters it.
    Engine::Event<void(const Ref<Engine::Collider>& collider)> onControllerColliderTriggerEnter;

private:
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override { onControllerColliderHit(hit); }
};
