#pragma once

#include "engine/scene/Behaviour.h"

/// Slides a target between a forward and a back point of its parent, when told to.
class SlideTween : public Engine::Behaviour {
public:
    STORED Engine::Vector3 forwardPoint;
    STORED Engine::Vector3 backPoint;
    STORED Ref<Engine::Transform> MoveTarget;

    /// To the forward point when `isOn`, else to the back point.
    void Play(bool isOn, float duration = 0.3f);
    /// The other way from the last play.
    void PlayOpposite();
    void Stop();

private:
    bool isBegin = false;
};
