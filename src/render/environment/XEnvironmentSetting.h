#pragma once

#include "engine/base/Color.h"
#include "engine/postprocess/PostProcessProfile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

/// A scene's look: sun, sky, fog, environment colour and weather. It holds a set of values for each time of day and
/// weather, eases the live ones towards the set that fits, and publishes them as shader globals.
class XEnvironmentSetting : public Engine::Behaviour {
public:
    enum class WeatherType { NONE, WATER, SNOW, WATER2, WATER3 };
    enum class DayandNightType { Day, Night, Nightfall, Water };
    enum class MaterialQuality { LOW, MID, HIGH };

    struct ObjectActive {
        Ref<Engine::SceneObject> sceneObject;
        bool active = false;
    };

    /// Carried for the content's sake; nothing reads it.
    struct BloomParameter {
        bool actived = false;
        bool parActived = false;
        float threshold = 0.1f;
        float intensity = 0.9f;
        float blurSize = 3;
        int blurIterations = 1;
        bool tonemappingEnabled = true;
        Engine::Vector3 tonemapping{2, -0.1f, 0.35f};
    };

    /// One set of values. "hfog" is the height fog and "lfog" the linear fog.
    class WeatherDayandnight : public Engine::Counted {
    public:
        STORED std::vector<ObjectActive> obejctActives;
        STORED DayandNightType dayandNightType = DayandNightType::Day;
        STORED WeatherType weatherType = WeatherType::NONE;
        /// How much of the weather fades in per second; it fades out five times as fast. With 0 it switches at once.
        STORED float weatherChangeSpeed = 3;
        STORED Ref<Engine::Material> skyboxMaterial;
        STORED std::vector<Ref<Engine::Material>> otherMaterials;
        STORED Engine::Color sunColor = Engine::Color::white();
        STORED float sunIntensity = 1;
        STORED float hfogStart = 0.1f;
        STORED float hfogEnd = 0.1f;
        STORED Engine::Color hfogColor = Engine::Color::white();
        STORED float lfogStart = 0.1f;
        STORED float lfogEnd = 0.1f;
        STORED Engine::Color lfogColor = Engine::Color::white();
        STORED float lfogPower = 0;
        STORED Engine::Color envColor = Engine::Color::white();
        /// The post-processing profile that goes with the set.
        STORED Ref<Engine::PostProcessProfile> postProfile;
        STORED BloomParameter bloomParameter;
    };

    /// These materials are eased in place, and get their own values back when the component is destroyed.
    STORED Ref<Engine::Material> skyboxMaterial;
    STORED std::vector<Ref<Engine::Material>> otherMaterials;
    STORED Ref<Engine::Light> sunSource;
    STORED float hfogStart = 0.1f;
    STORED float hfogEnd = 0.1f;
    STORED Engine::Color hfogColor = Engine::Color::white();
    STORED float lfogPower = 0;
    STORED Engine::Color envColor = Engine::Color::white();

    STORED DayandNightType dayandNightType = DayandNightType::Day;
    STORED WeatherType weatherType = WeatherType::NONE;
    /// The share of the remaining gap that easing closes per second.
    STORED float weatherFadeSpeed = 3;
    /// How much of the weather shows, from 0 to 1.
    STORED float weatherFadeValue = 0;
    /// A change sets the detail level of the shaders of `shadersName`.
    STORED MaterialQuality materialQuality = MaterialQuality::HIGH;
    /// Switched at the start.
    STORED std::vector<ObjectActive> obejctActives;
    STORED BloomParameter bloomParameter;
    /// Without any set nothing eases.
    STORED std::vector<Ref<WeatherDayandnight>> parameter;
    /// The set that is eased towards.
    Ref<WeatherDayandnight> toParameter;
    /// The scene as it was at the start, for a time of day that has no set.
    Ref<WeatherDayandnight> defaultParameter;

    /// The environment that was enabled last, for as long as it is.
    static Ref<XEnvironmentSetting> current();
    static const std::vector<std::string>& shadersName();

    /// The environment colour that is eased towards.
    Engine::Color GetCurColor() const { return toParameter ? ValueSet().envColor : envColor; }
    int GetCurWeatherType() const { return int(weatherType); }
    int GetCurDayandNightType() const { return int(dayandNightType); }

    /// An area's own fog and colours, which hold while `isInArea` and there is no weather.
    void SetAreaParameter(float plfogStart, float plfogEnd, float phfogStart, float phfogEnd, bool isInArea);
    /// `useColor` has no effect.
    void SetAreaColorParameter(bool useColor, const Engine::Color& plfogColor, const Engine::Color& hfogColor,
                               const Engine::Color& envColor);
    /// Chooses `toParameter`: by both types, else by the time of day alone, else the default.
    void ChangeCheckEnvParameter();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<WeatherDayandnight> Snapshot() const;
    const WeatherDayandnight& ValueSet() const;
    void Publish() const;
    void EaseValues(float t);
    void EaseMaterials(float t);
    void FadeWeather(float deltaTime);
    void ApplyMaterialQuality();

    DayandNightType m_LastdayandNightType = DayandNightType::Day;
    WeatherType m_LastWeatherType = WeatherType::NONE;
    MaterialQuality m_LastmaterialQuality = MaterialQuality::HIGH;
    Ref<WeatherDayandnight> areaParameter = New<WeatherDayandnight>();
    bool isUseAreaParameter = false;
};
