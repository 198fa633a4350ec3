/*
 * Runs a timed tap event on the real clock while the game is slowed. Enabling resets the result,
 * shows the visuals and starts the bar's routine; the update then waits for a tap or the deadline,
 * reports once and ends the event. Both types here write the one global time scale, so whichever
 * wrote last decides the speed.
 */
#include "story/components/XSQteStory.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

using namespace Engine;

void XSQte::OnEnable() {
    Time::set_timeScale(scale);
}

void XSQte::OnDisable() {
    Time::set_timeScale(1);
}

void XSQteStory::OnEnable() {
    Time::set_timeScale(timeScale);
    isSuceess = false;
    isCallback = true;
    // Game time would be useless for the deadline: at a scale of 0.02, 2 game seconds last 100
    // real ones.
    m_LastTime = Time::unscaledTime();
    if (m_QteUIEffect && !m_QteUIEffectParticle) {
        if (const Ref<SceneObject> visuals = m_QteUIEffect->Instantiate(transform())) {
            m_QteUIEffectParticle = visuals->GetComponentInChildren<ParticleSystem>();
            m_KuangAnim = visuals->GetComponentInChildren<ClipPlayer>();
        }
    }
    if (m_QteUIEffectParticle) m_QteUIEffectParticle->sceneObject()->SetActive(true);
    if (m_KuangAnim) m_KuangAnim->sceneObject()->SetActive(true);
    // Without a clip only the bar is missing; the tap and the deadline still work.
    if (!m_KuangAnim || !m_KuangAnim->clip) {
        Log::Warning("XSQteStory m_KuangAnim is null，QTE进度条动画为空");
        return;
    }
    StartRoutine(KuangAnimation(), "KuangAnimation");
}

Routine XSQteStory::KuangAnimation() {
    const Ref<ClipPlayer> animation = m_KuangAnim;
    const Ref<ClipState> state = animation->GetState(animation->clip->name());
    if (!state) co_return;
    float progress = 0;
    for (;;) {
        progress += Time::unscaledDeltaTime();
        // The clip is posed by hand as a share of totalTime: 0.5 of 2 seconds shows it a quarter
        // through. A totalTime of 0 goes straight to the last pose.
        const float share = totalTime > 0 ? progress / totalTime : 1;
        if (share >= 1) {
            state->set_normalizedTime(1);
            animation->Sample();
            animation->Stop();
            co_return;
        }
        state->set_normalizedTime(share);
        animation->Sample();
        co_await NextFrame();
    }
}

void XSQteStory::OnUpdate() {
    // Checked before the deadline, so a tap in the very frame in which time runs out still
    // succeeds.
    if (Input::GetMouseButtonDown(0)) {
        isSuceess = true;
        if (isCallback) {
            if (qte_Audio) qte_Audio->Play();
            isCallback = false;
            onQteCallBack(true);
        }
        SetOnDisable();
        return;
    }
    // From the event's beginning, in real time, so that the visuals start at their beginning.
    if (m_QteUIEffectParticle) m_QteUIEffectParticle->Simulate(Time::unscaledTime() - m_LastTime);
    if (totalTime <= Time::unscaledTime() - m_LastTime) {
        isSuceess = false;
        // Nothing here disables the component, so without this flag each frame after the deadline
        // would report a failure again.
        if (isCallback) {
            isCallback = false;
            onQteCallBack(false);
        }
        SetOnDisable();
    }
}

void XSQteStory::OnDisable() {
    SetOnDisable();
}

// Reached from a tap, the deadline and disabling, often more than once per event, so each step
// must bear repeating.
void XSQteStory::SetOnDisable() {
    Time::set_timeScale(1);
    if (m_QteUIEffectParticle) m_QteUIEffectParticle->sceneObject()->SetActive(false);
    if (m_KuangAnim) m_KuangAnim->sceneObject()->SetActive(false);
    StopAllRoutines();
}
