/*
 * Runs one coroutine that records the current lighting state and then writes a mix of recorded and
 * wanted values each frame until progress reaches 1. Capture has to come before Apply, since the
 * blends start from the recorded values. The sky materials are changed in place, so OnDisable has
 * to write their old values back when a restore is wanted. The property ids are looked up once and
 * shared by all instances.
 */
#include "story/components/XSWeather.h"

#include "engine/reflect/TypeOf.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "render/XSInterface.h"
#include "render/environment/Fog.h"
#include "story/components/StoryProgress.h"

using namespace Engine;

int XSWeather::ShaderExposure() {
    static const int id = PropertyNames::IdOf("_Exposure");
    return id;
}

int XSWeather::ShaderTint() {
    static const int id = PropertyNames::IdOf("_Tint");
    return id;
}

int XSWeather::ShaderTintColor() {
    static const int id = PropertyNames::IdOf("_TintColor");
    return id;
}

void XSWeather::OnStart() {
    m_Blend = StartRoutine(Blend(), "Blend");
}

void XSWeather::Capture() {
    m_StartTime = Time::time();
    const Ref<Light> sun = RenderSettings::sun();
    oldSumIntensity = sun ? sun->intensity : 1;
    oldskyExposure = 1;
    oldskyTint = Color::white();
    m_Sky = nullptr;
    const Ref<Material> skybox = RenderSettings::skybox();
    // The skybox is kept only when it has both properties; otherwise Apply leaves it alone and the
    // neutral defaults above stand.
    if (skybox && skybox->HasProperty(ShaderExposure()) && skybox->HasProperty(ShaderTint())) {
        oldskyExposure = skybox->GetFloat(ShaderExposure());
        oldskyTint = skybox->GetColor(ShaderTint());
        m_Sky = skybox;
    }
    oldfogColor = RenderSettings::fogColor();
    oldsysFogValue = {RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance()};
    m_HeightFog = HighFog::Insatnce();
    // With 0 and 40 already held, nothing is read here, and both the blend and the restore use
    // that pair.
    if (m_HeightFog && oldhightFogValue.x <= 0 && oldhightFogValue.y <= 0)
        oldhightFogValue = {m_HeightFog->start, m_HeightFog->end};
    if (const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface) {
        const auto renderer = game->FindXSceneObject(&Reflect::ClassOf<Renderer>(), "Background/skybox").As<Renderer>();
        if (renderer && renderer->sharedMaterial()) {
            // Holding the material itself lets Apply and OnDisable reach it without finding the
            // renderer again.
            oldSyk2Material = renderer->sharedMaterial();
            if (oldSyk2Material->HasProperty(ShaderTintColor()))
                oldSyk2TintColor = oldSyk2Material->GetColor(ShaderTintColor());
        }
    }
    m_Captured = true;
}

// Mixes from the captured values, not the current ones, so calls do not build on one another: an
// old exposure of 1 and a wanted 0.2 give 0.6 at p 0.5, whatever was written before.
void XSWeather::Apply(float p) {
    if (const Ref<Light> sun = RenderSettings::sun()) sun->intensity = Math::Lerp(oldSumIntensity, sumIntensity, p);
    if (m_Sky) {
        m_Sky->SetFloat(ShaderExposure(), Math::Lerp(oldskyExposure, skyExposure, p));
        m_Sky->SetColor(ShaderTint(), Color::Lerp(oldskyTint, skyColor, p));
    }
    if (oldSyk2Material && oldSyk2Material->HasProperty(ShaderTintColor()))
        oldSyk2Material->SetColor(ShaderTintColor(), Color::Lerp(oldSyk2TintColor, oldSykColor, p));
    if (sysFogChange) {
        RenderSettings::set_fogColor(Color::Lerp(oldfogColor, sysFogColor, p));
        RenderSettings::set_fogStartDistance(Math::Lerp(oldsysFogValue.x, sysFog.x, p));
        RenderSettings::set_fogEndDistance(Math::Lerp(oldsysFogValue.y, sysFog.y, p));
    }
    if (heightFogChange && m_HeightFog) {
        m_HeightFog->start = Math::Lerp(oldhightFogValue.x, heightFog.x, p);
        m_HeightFog->end = Math::Lerp(oldhightFogValue.y, heightFog.y, p);
    }
}

Routine XSWeather::Blend() {
    Capture();
    for (;;) {
        const float p = StoryProgress(curve, Time::time() - m_StartTime, totalTime);
        Apply(p);
        // Tested after Apply, so the final step at full progress is still written.
        if (p >= 1) co_return;
        co_await NextFrame();
    }
}

void XSWeather::OnDisable() {
    if (!restore) return;
    // The routine stops before the old values go back, or its next step would blend over them.
    StopRoutine(m_Blend);
    // Without a capture the old fields still hold their defaults, and writing those would alter
    // the scene.
    if (!m_Captured) return;
    m_Captured = false;
    if (m_HeightFog) {
        m_HeightFog->start = oldhightFogValue.x;
        m_HeightFog->end = oldhightFogValue.y;
    }
    if (const Ref<Light> sun = RenderSettings::sun()) sun->intensity = oldSumIntensity;
    RenderSettings::set_fogColor(oldfogColor);
    RenderSettings::set_fogStartDistance(oldsysFogValue.x);
    RenderSettings::set_fogEndDistance(oldsysFogValue.y);
    const Ref<Material> skybox = RenderSettings::skybox();
    if (skybox && skybox->HasProperty(ShaderExposure()) && skybox->HasProperty(ShaderTint())) {
        skybox->SetFloat(ShaderExposure(), oldskyExposure);
        skybox->SetColor(ShaderTint(), oldskyTint);
    }
    if (oldSyk2Material && oldSyk2Material->HasProperty(ShaderTintColor()))
        oldSyk2Material->SetColor(ShaderTintColor(), oldSyk2TintColor);
}
