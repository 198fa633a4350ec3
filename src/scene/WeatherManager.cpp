/*
 * Turns the current weather into two shader keywords, a sky exposure, a backdrop tint and a global
 * vector of strengths. SetWeather with a number starts two routines that ease these in, while the
 * other overload and SetSkylight go through ApplyAtOnce. `m_CurWeather` has to be stored before
 * either way begins, because everything further down reads it from there. The camera effect is
 * separate and changes only when ChangeCameraEffect is called.
 */
#include "scene/WeatherManager.h"

#include "engine/reflect/TypeOf.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "render/XCamera.h"
#include "render/XSInterface.h"
#include "scene/SceneFocus.h"
#include "scene/SceneUtil.h"
#include "ui/views/TemplateLoader.h"

using namespace Engine;

namespace {

using Weather = WeatherManager::Weather;

constexpr const char* kRainEffect = "cj_xiayu_eff.prefab";
constexpr const char* kSnowEffect = "cj_xiaxue_eff.prefab";
constexpr const char* kWetnessKeyword = "_WEATHER_WETNESS";
constexpr const char* kSnowKeyword = "_WEATHER_SNOW";
constexpr const char* kExposure = "_Exposure";
constexpr const char* kTintColor = "_TintColor";
constexpr const char* kWeatherParams = "rudar_weatherParams";
constexpr float kSkySeconds = 20;
constexpr float kIdleStrength = 0.01f;
constexpr float kFirstStrength = 0.1f;

struct SkyLook {
    float exposure;
    Color tint;
};

// A weak reference, so it does not keep the manager alive; Instance gives null once the manager is
// gone.
WeakRef<WeatherManager> s_Instance;

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    s_Instance.Reset();
    WeatherManager::wetnessEffectName = kRainEffect;
    WeatherManager::snowEffectName = kSnowEffect;
});

// Only wetness has a look of its own; snow and the default weather share the brighter one.
SkyLook LookOf(Weather weather) {
    if (weather == Weather::Wetness) return {0.432f, {0.3f, 0.3f, 0.3f, 0.49f}};
    return {0.7f, {0.51f, 0.49f, 0.49f, 0.49f}};
}

void SetKeywords(Weather weather) {
    // Both go off first, so that a change from rain to snow does not leave the two keywords on
    // together.
    Shader::DisableKeyword(kWetnessKeyword);
    Shader::DisableKeyword(kSnowKeyword);
    if (weather == Weather::Wetness) Shader::EnableKeyword(kWetnessKeyword);
    if (weather == Weather::Snow) Shader::EnableKeyword(kSnowKeyword);
}

bool Has(const Ref<Material>& material, const char* property) {
    return material && material->HasProperty(property);
}

Ref<Material> FindBackdrop() {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (!game) return nullptr;
    const auto renderer = game->FindXSceneObject(&Reflect::ClassOf<Renderer>(), "Background/skybox").As<Renderer>();
    // This is the shared material, so a tint set on it shows on whatever else uses that material.
    return renderer ? renderer->sharedMaterial() : nullptr;
}

bool IsFocusIndoors() {
    using namespace RUdar::Scene;
    // Without a focus the area around the world's origin is tested instead.
    const auto [x, y, z] = SceneFocus::focusTarget ? SceneFocus::focusTarget->position() : Vector3::zero();
    return SceneUtil::GetPointNavAreaName(x, y, z) == CENaveshArea::Indoor;
}

} // namespace

std::string WeatherManager::wetnessEffectName = kRainEffect;
std::string WeatherManager::snowEffectName = kSnowEffect;

Ref<WeatherManager> WeatherManager::Instance() {
    return s_Instance ? s_Instance.Lock() : nullptr;
}

void WeatherManager::OnCreate() {
    s_Instance = this;
    SetKeywords(Weather::Default);
}

void WeatherManager::SetWeather(int weather) {
    // The number has to be that of a Weather enumerator: 0, 1 or 2.
    m_CurWeather = Weather(weather);
    SetKeywords(m_CurWeather);
    StartRoutine(EaseSky());
    // The default weather also takes `snowTime`; its ramp publishes the idle strengths for that
    // long.
    StartRoutine(RampStrength(IsWetness() ? rainTime : snowTime));
}

void WeatherManager::SetWeather(Weather weather) {
    m_CurWeather = weather;
    ApplyAtOnce();
}

void WeatherManager::SetSkylight(Skylight skylight) {
    m_CurSkylight = skylight;
    ApplyAtOnce();
}

void WeatherManager::ApplyAtOnce() {
    const SkyLook look = LookOf(m_CurWeather);
    if (const Ref<Material> sky = RenderSettings::skybox(); Has(sky, kExposure))
        sky->SetFloat(kExposure, look.exposure);
    if (const Ref<Material> backdrop = FindBackdrop(); Has(backdrop, kTintColor))
        backdrop->SetColor(kTintColor, look.tint);
    SetKeywords(m_CurWeather);
}

Routine WeatherManager::RampStrength(float seconds) {
    Vector4 strengths(kIdleStrength, kIdleStrength, kIdleStrength, kIdleStrength);
    const float start = Time::time();
    for (;;) {
        const float progress = ProgressSince(start, seconds);
        const float strength = Math::LerpUnclamped(kFirstStrength, 1, progress);
        if (m_CurWeather == Weather::Wetness) strengths.x = strength;
        if (m_CurWeather == Weather::Snow) strengths.y = strength;
        Shader::globals()->SetVector(kWeatherParams, strengths);
        // The curve has to reach 1, since nothing else ends the routine.
        if (progress >= 1) co_return;
        co_await NextFrame();
    }
}

Routine WeatherManager::EaseSky() {
    // Look and materials are taken once at the start, unlike the weather in RampStrength, so a
    // later change of weather or scene does not redirect this routine.
    const SkyLook look = LookOf(m_CurWeather);
    const Ref<Material> sky = RenderSettings::skybox();
    const Ref<Material> backdrop = FindBackdrop();
    const Color firstTint = backdrop ? backdrop->GetColor(kTintColor) : Color::black();
    const float start = Time::time();
    for (;;) {
        const float progress = ProgressSince(start, kSkySeconds);
        if (Has(sky, kExposure))
            sky->SetFloat(kExposure, Math::LerpUnclamped(sky->GetFloat(kExposure), look.exposure, progress));
        if (Has(backdrop, kTintColor)) backdrop->SetColor(kTintColor, Color::Lerp(firstTint, look.tint, progress));
        if (progress >= 1) co_return;
        co_await NextFrame();
    }
}

float WeatherManager::ProgressSince(float start, float seconds) const {
    // A duration of 0 or less counts as finished, which also avoids the division.
    return seconds > 0 ? curve.Evaluate((Time::time() - start) / seconds) : 1;
}

Ref<TemplateLoader> WeatherManager::cameraEffect() {
    // Kept after the first success; while there is no camera or loader, each call searches again.
    if (!m_CameraEffect) {
        const Ref<Camera> camera = XCamera::mainCamera();
        m_CameraEffect = camera ? camera->GetComponentInChildren<TemplateLoader>() : nullptr;
    }
    return m_CameraEffect;
}

void WeatherManager::ChangeCameraEffect() {
    const Ref<TemplateLoader> loader = cameraEffect();
    if (!loader) Fail("the weather's camera effect needs a TemplateLoader on or below the main camera");
    // The default weather gives an empty name, so no effect is asked for.
    const std::string name = m_CurWeather == Weather::Snow ? snowEffectName : IsWetness() ? wetnessEffectName : "";
    if (IsFocusIndoors())
        loader->lastAssetName = name;
    else
        loader->set_assetName(name);
}
