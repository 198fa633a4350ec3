#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Routine.h"

/// Slows the game while it is enabled.
class XSQte : public Engine::Behaviour {
public:
    STORED float scale = 0.02f;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A quick-time event: the game slows almost to a stop until the player taps, or `totalTime` seconds of real time
/// pass, and the result is reported once. Its visuals move in real time.
class XSQteStory : public Engine::Behaviour {
public:
    STORED float timeScale = 0.02f;
    STORED float totalTime = 2;
    /// The real time at which the event began.
    float m_LastTime = -1;
    bool isSuceess = false;
    /// Whether the result is still to be reported.
    bool isCallback = true;
    Engine::Callback<void(bool success)> onQteCallBack;
    STORED Ref<Engine::SceneObject> m_QteUIEffect;
    Ref<Engine::ParticleSystem> m_QteUIEffectParticle;
    Ref<Engine::ClipPlayer> m_KuangAnim;
    STORED Ref<Engine::AudioSource> qte_Audio;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    /// Ends the event: normal speed, the visuals hidden.
    void SetOnDisable();
    Engine::Routine KuangAnimation();
};
