#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

/// Holds the scene's linear fog at its values every frame while it is enabled.
class XSRenderFog : public Engine::Behaviour {
public:
    STORED Engine::Color color;
    STORED float start = 0;
    STORED float end = 0;

private:
    void OnUpdate() override;
};
