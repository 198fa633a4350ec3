#pragma once

#include "engine/scene/Behaviour.h"

class XEnvironmentSetting;

/// Switches the game's weather and time of day when created; None keeps either.
class XSWeatherSys : public Engine::Behaviour {
public:
    enum class Weather { None = -1, Default = 0, Wetness = 1, Snow = 2 };
    enum class Skylight { None = -1, Day = 1, Night = 2 };

    STORED Weather weather = Weather::None;
    STORED Skylight skylight = Skylight::None;

private:
    void OnCreate() override;
};

/// Gives the scene's environment the story's weather type when started.
class XSStoryChangeWeather : public Engine::Behaviour {
public:
    Ref<XEnvironmentSetting> setting;
    /// A value of XEnvironmentSetting::WeatherType.
    STORED int weatherType = 0;

private:
    void OnStart() override;
};
