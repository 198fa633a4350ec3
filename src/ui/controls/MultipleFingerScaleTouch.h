#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"

/// Turns two-finger pinches and the mouse wheel into zoom steps: spreading fingers give a positive step of their
/// change of distance in pixels times `factor`, a wheel notch -1 or 1 whatever `factor` is. A pinch with a finger over
/// the interface gives nothing.
class MultipleFingerScaleTouch : public Engine::Behaviour {
public:
    STORED float factor = 0.01f;
    /// The two fingers at the previous step.
    Engine::Touch oldTouch1;
    Engine::Touch oldTouch2;
    Engine::Callback<void(float step)> onPinch;

protected:
    void OnUpdate() override;
    void OnDestroy() override { onPinch = nullptr; }
};
