#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Voice;

/// How a sound fades between a source's two distances.
enum class AudioRolloff {
    /// Halves with each doubling of the distance, and fades no further beyond the maximum.
    Logarithmic,
    /// Reaches silence at the maximum.
    Linear,
};

/// Plays clips, whatever the time scale. It makes no sound while it is disabled or inactive, and stops on becoming so.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    /// Plays its clip each time it is enabled.
    STORED bool playOnEnable = true;
    STORED bool mute = false;
    /// 0 is heard alike everywhere; 1 comes wholly from the object's position.
    STORED float spatialBlend = 0;
    STORED AudioRolloff rolloff = AudioRolloff::Logarithmic;
    /// At full volume within this distance.
    STORED float minDistance = 1;
    STORED float maxDistance = 500;
    /// None goes straight to the output.
    Ref<AudioMixerGroup> outputGroup;

    Ref<AudioClip> clip() const { return m_Clip; }
    /// Another clip stops the one that plays.
    void set_clip(const Ref<AudioClip>& clip);
    /// From 0 to 1.
    float volume() const { return m_Volume; }
    void set_volume(float volume);
    bool loop() const { return m_Loop; }
    void set_loop(bool loop);
    /// Seconds into the clip; 0 when it is stopped. Writing it moves a clip that is playing or paused.
    float time() const;
    void set_time(float seconds);

    /// From the moment of play, through any delay, to the end of the clip and of every one-shot; not while paused.
    bool isPlaying() const;

    /// From the beginning. Nothing happens without a clip.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    /// Plays a clip once, over whatever else plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
    /// These three act on the one-shots too. Playing anything ends a pause.
    void Pause();
    void UnPause() { m_IsPaused = false; }
    void Stop();

    /// The frame calls this before it mixes.
    HOST_ONLY static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::unique_ptr<Voice> voice;
        float scale;
    };

    void Advance();
    float GainAtDistance(float distance) const;

    STORED SCRIPT_NAME("clip") Ref<AudioClip> m_Clip;
    STORED SCRIPT_NAME("volume") float m_Volume = 1;
    STORED SCRIPT_NAME("loop") bool m_Loop = false;
    bool m_IsPaused = false;
    float m_DelayLeft = 0;
    std::unique_ptr<Voice> m_Voice;
    std::vector<OneShot> m_OneShots;
};

} // namespace Engine
