#pragma once

#include "engine/scene/Behaviour.h"

/// Tells the scripts when the screen has turned.
class ScreenOrientationComponent : public Engine::Behaviour {
public:
    /// With the new Engine::ScreenOrientation. Cleared when the component is destroyed.
    static Engine::Event<void(int orientation)>& onUpdateOrientation();

    int currentOrientation = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
