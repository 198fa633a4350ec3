#pragma once

#include "engine/audio/AudioSource.h"

/// Plays voice messages, outside the mixer. Its object is made on first use and survives scene loads.
class RuntimeVoiceManager : public Engine::Behaviour {
public:
    static Ref<RuntimeVoiceManager> instance();

    /// Cuts the message before it, but not that one's completion. Completion comes by the clock: after the next whole
    /// second above `voiceSec`, but within 2 to 8 seconds.
    void PlayVoice(const Ref<Engine::AudioClip>& clip, float voiceSec);
    /// Also cancels every completion.
    void StopVoice();
    /// The factor for later messages, which counts as at least 1 and at most 5.
    void SetAudioVolume(float vol);
    void SetPlayComplete(Engine::Callback<void()> onPlayComplete) { m_OnPlayComplete = std::move(onPlayComplete); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Complete() { m_OnPlayComplete(); }

    Ref<Engine::AudioSource> m_AudioSource;
    Engine::Callback<void()> m_OnPlayComplete;
    float m_Volume = 1;
};
