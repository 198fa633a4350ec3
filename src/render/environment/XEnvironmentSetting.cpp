/*
 * Eases a scene's sun, fogs, colours and materials towards the parameter set that fits the time of
 * day and the weather. OnStart takes a snapshot of the authored state, ChangeCheckEnvParameter
 * picks the target, toParameter, and OnUpdate publishes the live values as shader globals and then
 * moves them nearer to it. A new time of day switches the target at once, while new weather first
 * lets FadeWeather fade the old one out. Live materials are changed in place, so OnDestroy writes
 * the authored properties back.
 */
#include "render/environment/XEnvironmentSetting.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"

using namespace Engine;
using WeatherType = XEnvironmentSetting::WeatherType;

namespace {

// At a weatherChangeSpeed of 0.2, weather fades in over 5 seconds and out over 1.
constexpr float kFadeOutFactor = 5;

const int kHeightFogStart = Shader::PropertyToID("_HFogStart");
const int kHeightFogEnd = Shader::PropertyToID("_HFogEnd");
const int kHeightFogColor = Shader::PropertyToID("_HFogColor");
const int kLinearFogPower = Shader::PropertyToID("_lFogPower");
const int kEnvColor = Shader::PropertyToID("_XEnvColor");
const int kWeatherFade = Shader::PropertyToID("X_GLOBAL_XWEATHER_FADE");

WeakRef<XEnvironmentSetting> s_Current;

Ref<Material> CopyOf(const Ref<Material>& material) {
    return material ? New<Material>(material) : nullptr;
}

/// So that easing a live material never changes what it is eased towards.
void MakeMaterialsPrivate(XEnvironmentSetting::WeatherDayandnight& set) {
    set.skyboxMaterial = CopyOf(set.skyboxMaterial);
    for (Ref<Material>& material : set.otherMaterials) material = CopyOf(material);
}

/// Visits each live material with its counterpart in a set, where both exist.
template <class Visit>
void ForEachPair(const XEnvironmentSetting& live, const XEnvironmentSetting::WeatherDayandnight& set, Visit visit) {
    if (live.skyboxMaterial && set.skyboxMaterial) visit(live.skyboxMaterial, set.skyboxMaterial);
    // Lists of different lengths cannot be paired by index, so only the skybox is visited.
    if (live.otherMaterials.size() != set.otherMaterials.size()) return;
    for (size_t i = 0; i < set.otherMaterials.size(); ++i) {
        if (live.otherMaterials[i] && set.otherMaterials[i]) visit(live.otherMaterials[i], set.otherMaterials[i]);
    }
}

void SetWeatherKeywords(WeatherType weather) {
    if (weather < WeatherType::NONE || weather > WeatherType::WATER3) return;
    Shader::DisableKeyword("_WEATHER_SNOW");
    Shader::DisableKeyword("_WEATHER_WETNESS");
    // Snow has its own keyword; every other weather in the range counts as wet.
    if (weather != WeatherType::NONE)
        Shader::EnableKeyword(weather == WeatherType::SNOW ? "_WEATHER_SNOW" : "_WEATHER_WETNESS");
}

/// By index and by value, since an object's hooks may change the list.
void SwitchObjects(const std::vector<XEnvironmentSetting::ObjectActive>& objects, bool onlyWhereItShows) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto [object, active] = objects[i];
        // In OnUpdate this saves a SetActive call per frame for objects that are already as
        // wanted.
        if (object && (!onlyWhereItShows || object->activeInHierarchy() != active)) object->SetActive(active);
    }
}

} // namespace

Ref<XEnvironmentSetting> XEnvironmentSetting::current() {
    return s_Current.Lock();
}

const std::vector<std::string>& XEnvironmentSetting::shadersName() {
    static const std::vector<std::string> names = {
        "X_Shader/B_Scene/Light BlinnPhong RSKY Weather Wind",
        "X_Shader/B_Scene/Light BlinnPhong RSKY Weather",
        "X_Shader/B_Scene/Light BlinnPhong RSKY",
        "X_Shader/B_Scene/Light BlinnPhong RMC",
        "X_Shader/B_Scene/Light BlinnPhong",
        "X_Shader/B_Scene/Light BlinnPhong Terrain",
        "X_Shader/B_Scene/Light BlinnPhong Terrain Weather",
        "X_Shader/B_Scene/wate02",
        "X_Shader/B_Scene/Cloud Parallax",
    };
    return names;
}

void XEnvironmentSetting::SetAreaParameter(float plfogStart, float plfogEnd, float phfogStart, float phfogEnd,
                                           bool isInArea) {
    areaParameter->lfogStart = plfogStart;
    areaParameter->lfogEnd = plfogEnd;
    areaParameter->hfogStart = phfogStart;
    areaParameter->hfogEnd = phfogEnd;
    isUseAreaParameter = isInArea;
}

void XEnvironmentSetting::SetAreaColorParameter(bool /*useColor*/, const Color& plfogColor, const Color& areaHfogColor,
                                                const Color& areaEnvColor) {
    areaParameter->lfogColor = plfogColor;
    areaParameter->hfogColor = areaHfogColor;
    areaParameter->envColor = areaEnvColor;
}

void XEnvironmentSetting::ChangeCheckEnvParameter() {
    toParameter = nullptr;
    if (parameter.empty()) return;
    // The time of day must match. The first such set is kept as second best, the first one that
    // also has the right weather wins, and the snapshot serves when no set matches. An empty list
    // leaves no target, and OnUpdate then eases nothing.
    for (const Ref<WeatherDayandnight>& set : parameter) {
        if (!set || set->dayandNightType != dayandNightType) continue;
        const bool fitsWeather = set->weatherType == weatherType;
        if (fitsWeather || !toParameter) toParameter = set;
        if (fitsWeather) return;
    }
    if (!toParameter) toParameter = defaultParameter;
}

void XEnvironmentSetting::OnEnable() {
    s_Current = this;
}

void XEnvironmentSetting::OnStart() {
    // Comes first: ChangeCheckEnvParameter may fall back on the snapshot and OnDestroy restores
    // from it, so it must hold values that nothing has eased yet.
    defaultParameter = Snapshot();
    ChangeCheckEnvParameter();
    for (const Ref<WeatherDayandnight>& set : parameter) {
        // Changes the sets in place, so the target chosen above gets the copies too.
        if (set) MakeMaterialsPrivate(*set);
    }
    SwitchObjects(obejctActives, false);
}

Ref<XEnvironmentSetting::WeatherDayandnight> XEnvironmentSetting::Snapshot() const {
    const auto set = New<WeatherDayandnight>();
    set->skyboxMaterial = skyboxMaterial;
    set->otherMaterials = otherMaterials;
    MakeMaterialsPrivate(*set);
    if (sunSource) {
        set->sunColor = sunSource->color;
        set->sunIntensity = sunSource->intensity;
    }
    set->hfogColor = hfogColor;
    set->hfogStart = hfogStart;
    set->hfogEnd = hfogEnd;
    set->lfogColor = RenderSettings::fogColor();
    set->lfogStart = RenderSettings::fogStartDistance();
    set->lfogEnd = RenderSettings::fogEndDistance();
    set->lfogPower = lfogPower;
    set->envColor = envColor;
    set->obejctActives = obejctActives;
    set->bloomParameter = bloomParameter;
    return set;
}

void XEnvironmentSetting::OnUpdate() {
    hfogStart = std::min(hfogStart, hfogEnd);
    // Runs before the easing, and with or without a target, so the shaders get the values as they
    // stood when the frame began.
    Publish();

    if (std::exchange(m_LastdayandNightType, dayandNightType) != dayandNightType) ChangeCheckEnvParameter();
    // Held here because FadeWeather may change toParameter, even to null; in that frame the
    // objects still follow the old set.
    if (const Ref<WeatherDayandnight> target = toParameter) {
        // A share of what is left, not a fixed step: at 0.02 seconds and a speed of 1, a frame
        // closes 2 percent of the gap, so the change slows down as it nears the goal.
        const float t = Time::deltaTime() * weatherFadeSpeed;
        EaseValues(t);
        EaseMaterials(t);
        FadeWeather(Time::deltaTime());
        SwitchObjects(target->obejctActives, true);
    }
    ApplyMaterialQuality();
    Shader::globals()->SetFloat(kWeatherFade, weatherFadeValue);
}

void XEnvironmentSetting::Publish() const {
    const Ref<MaterialPropertyBlock> globals = Shader::globals();
    globals->SetFloat(kHeightFogStart, hfogStart);
    globals->SetFloat(kHeightFogEnd, hfogEnd);
    globals->SetColor(kHeightFogColor, hfogColor);
    globals->SetColor(kEnvColor, envColor);
    globals->SetFloat(kLinearFogPower, lfogPower);
}

const XEnvironmentSetting::WeatherDayandnight& XEnvironmentSetting::ValueSet() const {
    // An area counts only while the weather is NONE; otherwise the weather's set wins. The caller
    // must have a toParameter.
    return isUseAreaParameter && weatherType == WeatherType::NONE ? *areaParameter : *toParameter;
}

void XEnvironmentSetting::EaseValues(float t) {
    const auto ease = [t](float& value, float goal) { value = Math::Lerp(value, goal, t); };
    const auto easeColor = [t](Color& color, const Color& goal) { color = Color::Lerp(color, goal, t); };
    // The sun follows the weather's set even inside an area.
    if (sunSource) {
        easeColor(sunSource->color, toParameter->sunColor);
        ease(sunSource->intensity, toParameter->sunIntensity);
    }
    const WeatherDayandnight& goal = ValueSet();
    easeColor(hfogColor, goal.hfogColor);
    ease(hfogStart, goal.hfogStart);
    ease(hfogEnd, goal.hfogEnd);
    ease(lfogPower, goal.lfogPower);
    easeColor(envColor, goal.envColor);
    Surroundings& surroundings = RenderSettings::Current();
    easeColor(surroundings.fogColor, goal.lfogColor);
    ease(surroundings.fogStartDistance, goal.lfogStart);
    ease(surroundings.fogEndDistance, goal.lfogEnd);
}

void XEnvironmentSetting::EaseMaterials(float t) {
    // The live material is both the start and the result, so the steps add up from frame to frame.
    ForEachPair(*this, *toParameter,
                [t](const Ref<Material>& live, const Ref<Material>& goal) { live->Lerp(live, goal, t); });
}

void XEnvironmentSetting::FadeWeather(float deltaTime) {
    const float speed = toParameter->weatherChangeSpeed;
    if (weatherType != m_LastWeatherType) {
        // With a speed of 0.2 and frames of 0.1 seconds, the value drops by 0.1 a frame, from 1 to
        // 0 in about ten frames, and later rises by 0.02 a frame. A speed of 0 switches at once
        // and leaves the value as it is.
        if (speed > 0) weatherFadeValue -= deltaTime * speed * kFadeOutFactor;
        if (weatherFadeValue <= 0 || speed == 0) {
            // Unless the speed is 0, the effect has faded to nothing by now, so the change of
            // keywords does not show.
            SetWeatherKeywords(weatherType);
            ChangeCheckEnvParameter();
            m_LastWeatherType = weatherType;
        }
    } else if (weatherType != WeatherType::NONE && speed > 0) {
        weatherFadeValue += deltaTime * speed;
    }
    weatherFadeValue = Math::Clamp01(weatherFadeValue);
}

void XEnvironmentSetting::ApplyMaterialQuality() {
    if (std::exchange(m_LastmaterialQuality, materialQuality) == materialQuality) return;
    const int level = materialQuality == MaterialQuality::LOW   ? 100
                      : materialQuality == MaterialQuality::MID ? 200
                                                                : 300;
    for (const std::string& name : shadersName()) XShader::SetMaximumLOD(name, level);
}

void XEnvironmentSetting::OnDisable() {
    // Another component enabled in the meantime keeps its place as the current one.
    if (s_Current.get() == this) s_Current.Reset();
    const Ref<MaterialPropertyBlock> globals = Shader::globals();
    // The globals would keep their last values, so they get neutral ones: height fog without
    // alpha, white as the environment colour, no linear fog power.
    globals->SetColor(kHeightFogColor, hfogColor.WithAlpha(0));
    globals->SetColor(kEnvColor, Color::white());
    globals->SetFloat(kLinearFogPower, 0);
    // Makes any weather other than NONE count as new after the next enabling, so that FadeWeather
    // sets its keywords afresh.
    m_LastWeatherType = WeatherType::NONE;
}

void XEnvironmentSetting::OnDestroy() {
    // Without a snapshot OnStart has not run, and there is nothing to restore from.
    if (!defaultParameter) return;
    ForEachPair(*this, *defaultParameter, [](const Ref<Material>& live, const Ref<Material>& authored) {
        live->CopyPropertiesFromMaterial(authored);
    });
}
