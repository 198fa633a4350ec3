#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

/// Publishes the range of the height fog in each frame, and takes the fog away when it is destroyed.
class HighFog : public Engine::Behaviour {
public:
    STORED float start = 0.1f;
    STORED float end = 0.1f;

    /// The one created last, or none.
    PROPERTY static Ref<HighFog> Insatnce();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

/// Sets the linear fog each time it is enabled.
class FogSetting : public Engine::Behaviour {
public:
    STORED Engine::Color fogColor = Engine::Color::white();
    STORED float fogStartDistance = 0;
    STORED float fogEndDistance = 300;

private:
    void OnEnable() override;
};
