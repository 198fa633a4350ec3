#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"

namespace Engine {
class File;
}

/// Records a voice message and writes it as WAV, and loads a downloaded one for RuntimeVoiceManager to play.
class RuntimeRecordManager : public Engine::Counted {
public:
    /// The size of the WAV header.
    static constexpr int HEADS = 44;
    /// In seconds.
    static constexpr int maxLength = 10;

    HOST_ONLY RuntimeRecordManager();
    PROPERTY static Ref<RuntimeRecordManager> Instance();

    /// From StartRecord to StopRecord, even once the clip is full.
    PROPERTY bool IsRecording() const { return m_IsRecording; }
    void SetRecordFrequency(int frequency) { m_Frequency = frequency; }
    int GetRecordFrequency() const { return m_Frequency; }
    /// The first microphone's name, or "".
    std::string GetDevice() const;

    /// Gives the clip that is being filled.
    Ref<Engine::AudioClip> StartRecord();
    /// Gives the number of samples recorded, and the clip unless that is 0.
    int StopRecord(OUT Ref<Engine::AudioClip>& clip);

    /// The first `samplePosition` samples, or at -1 all, as 16-bit PCM.
    void SaveToWav(const Engine::AudioClip& clip, const std::string& path, int samplePosition) const;
    /// The same into an open file, which it closes.
    HOST_ONLY void WriteData(Engine::File& file, const Engine::AudioClip& clip, int samplePosition = -1) const;
    /// Decodes an MP3 file. For any other, or none, it logs an error and gives none.
    Ref<Engine::AudioClip> ReadAudioClip(const std::string& path) const;

    void PlayRecord(const std::string& name, float voiceSec) const;
    void PlayRecord(const Ref<Engine::AudioClip>& clip, float voiceSec) const;
    void SetPlayCompelete(Engine::Callback<void()> onComplete) const;

private:
    std::string m_DeviceName;
    bool m_IsRecording = false;
    int m_Frequency = 8000;
    Ref<Engine::AudioClip> m_AudioClip;
};
