#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Routine.h"

/// Starts animations, each after its own delay in game time.
class AnimPlay : public Engine::Behaviour {
public:
    struct AnimItem {
        Ref<Engine::ClipPlayer> anim;
        /// At or below 0 the animation plays at once.
        float playTime = 0;
    };

    STORED bool playAutomatically = false;
    STORED std::vector<AnimItem> playAnims;

    /// Starts every item.
    void Play();

private:
    void OnEnable() override;
    Engine::Routine PlayLater(Ref<Engine::ClipPlayer> anim, float delay);
};
