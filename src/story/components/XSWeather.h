#pragma once

#include "engine/base/Curve.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

class HighFog;

/// Blends the sun, the sky, the backdrop sky and the fogs towards the story's values over `totalTime` seconds of game
/// time from its start, and with `restore` puts back what it took when it is switched off.
class XSWeather : public Engine::Behaviour {
public:
    STORED float totalTime = 2;
    STORED Engine::Curve curve = Engine::Curve::Linear(0, 0, 1, 1);
    STORED float sumIntensity = 0;
    float oldSumIntensity = 1;
    STORED float skyExposure = 0.2f;
    float oldskyExposure = 1;
    STORED Engine::Color skyColor = Engine::Color::white();
    /// The tint that the backdrop sky is blended to.
    STORED Engine::Color oldSykColor = Engine::Color::white();
    Engine::Color oldskyTint = Engine::Color::white();
    Engine::Color oldSyk2TintColor = Engine::Color::white();
    Ref<Engine::Material> oldSyk2Material;
    STORED bool sysFogChange = false;
    /// Start and end distances.
    STORED Engine::Vector2 sysFog;
    Engine::Vector2 oldsysFogValue;
    STORED Engine::Color sysFogColor = Engine::Color::white();
    Engine::Color oldfogColor;
    STORED bool heightFogChange = false;
    STORED Engine::Vector2 heightFog;
    /// Taken only while both are at or below 0.
    Engine::Vector2 oldhightFogValue;
    STORED bool restore = false;

    PROPERTY static int ShaderExposure();
    PROPERTY static int ShaderTint();
    PROPERTY static int ShaderTintColor();

private:
    void OnStart() override;
    void OnDisable() override;
    Engine::Routine Blend();
    void Capture();
    void Apply(float p);

    Engine::RoutineHandle m_Blend;
    float m_StartTime = 0;
    /// What the capture took; only that is put back.
    bool m_Captured = false;
    Ref<Engine::Material> m_Sky;
    Ref<HighFog> m_HeightFog;
};
