#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Vector2.h"
#include "engine/render/Light.h"
#include "engine/scene/Routine.h"

/// A lightning flash: a sequence of light intensities and global rim colours, once when enabled or again and again,
/// with a sound. Switching it off puts the light and the rim colour back.
class XSFlashLight : public Engine::Behaviour {
public:
    enum class FlashMode { once = 1, loop = 2 };

    STORED FlashMode mFlashMode = FlashMode::once;
    /// Loop mode's period and first delay, in game seconds.
    STORED float repeatTime = 4;
    STORED float startTime = 4;
    /// The light's intensity and the global rim colour at creation.
    float oldIntensity = 0;
    Engine::Color oldColor;
    /// The sun when left empty.
    STORED Ref<Engine::Light> thunderLight;
    STORED float waitTime = 0;
    /// Given to the light at creation.
    STORED Engine::Color colorLight = Engine::Color::white();
    /// Per step: the intensity, and the seconds that it holds.
    STORED std::vector<Engine::Vector2> intensityArray;
    /// Per step: the global rim colour; later steps keep the last one.
    STORED std::vector<Engine::Color> colors;
    STORED Ref<Engine::AudioClip> sound;
    Ref<Engine::AudioSource> source;
    STORED float soundVolume = 1;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartFlash();
    Engine::Routine Flash();

    Engine::RoutineHandle m_Flash;
};
