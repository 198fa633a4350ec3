#pragma once

// Small components for scene authors.

#include "engine/scene/Behaviour.h"

namespace Engine {
class AudioSource;
}

/// Makes the sound source on its object play whenever it is enabled and, with `is3D`, fade linearly with distance.
class SceneAudioSource : public Engine::Behaviour {
public:
    /// For the author; nothing reads it.
    STORED std::string audioName;
    STORED bool is3D = true;

    /// None before the start.
    Ref<Engine::AudioSource> source() const { return m_source; }

private:
    void OnStart() override;

    Ref<Engine::AudioSource> m_source;
};

/// Gives one sorting order to all mesh renderers on and below its object, inactive ones too.
class RenderOderComponent : public Engine::Behaviour {
public:
    int Order() const { return order; }
    void set_Order(int value);
    void SetOrder();

private:
    void OnCreate() override { SetOrder(); }

    STORED int order = 200;
};
