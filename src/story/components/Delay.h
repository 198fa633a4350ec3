#pragma once

#include "engine/scene/Behaviour.h"

/// Hides its object when it starts and shows it `delayTime` seconds of game time later, once.
class Delay : public Engine::Behaviour {
public:
    STORED float delayTime = 1;

private:
    void OnStart() override;
    void Show();
};
