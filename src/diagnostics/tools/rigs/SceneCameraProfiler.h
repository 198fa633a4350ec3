#pragma once

#include "engine/scene/Behaviour.h"

/// A performance sweep of a scene: placed on an object whose direct children are viewpoint cameras, it shows the scene
/// through each child in turn while that child turns once around its own up axis, so that every direction from every
/// viewpoint is drawn for a while. One child is active at a time; when the last has turned, all stay inactive.
class SceneCameraProfiler : public Engine::Behaviour {
public:
    /// Degrees per second of game time. At 0 the first child never turns and the sweep never advances.
    STORED float rotationSpeed = 20;

private:
    static constexpr float kFullTurn = 360;

    void OnCreate() override;
    /// The last step may carry a child a little past a full turn.
    Engine::Routine StartCor();
};
