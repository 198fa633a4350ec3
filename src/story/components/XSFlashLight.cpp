/*
 * Steps a light and the global rim colour through a timed sequence, run by one routine at a time.
 * Creation must come before the first flash, because it records the values that are put back
 * later. Enabling starts the sequence directly or on a repeating call, and disabling ends both.
 */
#include "story/components/XSFlashLight.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

using namespace Engine;

namespace {

int GlobalRimColor() {
    static const int id = PropertyNames::IdOf("_GlobalRimColor");
    return id;
}

} // namespace

void XSFlashLight::OnCreate() {
    if (!thunderLight) thunderLight = RenderSettings::sun();
    if (thunderLight) {
        oldIntensity = thunderLight->intensity;
        thunderLight->color = colorLight;
    }
    // Taken with or without a light, since both the end of a sequence and switching off put it back.
    oldColor = Shader::globals()->GetColor(GlobalRimColor());
    if (sound) {
        source = GetOrAddComponent<AudioSource>();
        source->set_volume(soundVolume);
        source->set_clip(sound);
    }
}

void XSFlashLight::OnEnable() {
    if (mFlashMode == FlashMode::loop)
        CallRepeating(startTime, repeatTime, &XSFlashLight::StartFlash);
    else
        StartFlash();
}

void XSFlashLight::StartFlash() {
    if (source) source->Play();
    // When a sequence lasts longer than repeatTime, the next flash cuts it off; otherwise two
    // routines would write the same light and colour in turn.
    StopRoutine(m_Flash);
    m_Flash = StartRoutine(Flash(), "Flash");
}

Routine XSFlashLight::Flash() {
    co_await Seconds(waitTime);
    const std::vector<Vector2> steps = intensityArray;
    // With waitTime 0.5 and steps (3, 0.1) and (0, 0.2), the light goes to 3 after 0.5 seconds, to
    // 0 after 0.6, and the sequence ends after 0.8.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (thunderLight) thunderLight->intensity = steps[i].x;
        if (i < colors.size()) Shader::globals()->SetColor(GlobalRimColor(), colors[i]);
        co_await Seconds(steps[i].y);
    }
    if (mFlashMode == FlashMode::once) Shader::globals()->SetColor(GlobalRimColor(), oldColor);
}

void XSFlashLight::OnDisable() {
    if (thunderLight) thunderLight->intensity = oldIntensity;
    StopRoutine(m_Flash);
    // A repeating call left pending could start a flash after switching off.
    CancelCall(&XSFlashLight::StartFlash);
    Shader::globals()->SetColor(GlobalRimColor(), oldColor);
}
