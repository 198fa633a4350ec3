#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Behaviour.h"

class TemplateLoader;

/// The weather of the whole world: wet or snowy scene materials, the exposure of the sky, the tint of the scene's
/// backdrop, and what falls in front of the camera. The launcher adds the one instance. An XEnvironmentSetting has a
/// weather of its own, which shares the two shader keywords.
class WeatherManager : public Engine::Behaviour {
public:
    enum class Weather { Default, Wetness, Snow };
    enum class Skylight { Day = 1, Night };

    /// The templates of the camera effects.
    static std::string wetnessEffectName;
    static std::string snowEffectName;

    /// From the elapsed share of a change to its progress.
    STORED Engine::Curve curve = Engine::Curve::Linear(0, 0, 1, 1);
    /// The game seconds in which materials take on snow, and rain.
    STORED float snowTime = 8;
    STORED float rainTime = 4;

    PROPERTY static Ref<WeatherManager> Instance();

    /// Changes gradually. An earlier change runs on beside it, and the later one has the last word in each frame.
    void SetWeather(int weather);
    /// Switches keywords, sky and backdrop at once, and leaves the strengths of the materials' weather as they are.
    HOST_ONLY void SetWeather(Weather weather);
    /// Applies the current weather at once; the skylight itself is only remembered.
    void SetSkylight(Skylight skylight);
    bool IsWetness() const { return m_CurWeather == Weather::Wetness; }
    Skylight skylight() const { return m_CurSkylight; }

    /// Shows the weather's camera effect. While the focus is indoors, the effect is only noted on the loader.
    void ChangeCameraEffect();
    /// The first template loader on or below the main camera, or none.
    PROPERTY Ref<TemplateLoader> cameraEffect();

private:
    void OnCreate() override;

    void ApplyAtOnce();
    Engine::Routine RampStrength(float seconds);
    Engine::Routine EaseSky();
    float ProgressSince(float start, float seconds) const;

    Weather m_CurWeather = Weather::Default;
    Skylight m_CurSkylight = Skylight::Day;
    Ref<TemplateLoader> m_CameraEffect;
};
