#pragma once

#include "engine/audio/MediaTrack.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class SampleReader;

/// A sound of one or two channels, with samples from -1 to 1. A long clip from an archive stays compressed and is
/// decoded while it plays.
class AudioClip : public Object {
public:
    /// Silence of that many samples in each channel. A size or format that cannot be played throws.
    AudioClip(std::string name, int samples, int channels, int frequency);

    /// Decodes a whole file, which may be hostile; throws when it is no sound of that format or longer than allowed.
    static Ref<AudioClip> Decode(const std::string& name, Bytes file, MediaFormat format, int maxSeconds = 600);
    /// A clip that keeps `file`, of which the other arguments are true, and decodes it for each use.
    HOST_ONLY AudioClip(MediaFile file, int samples, int channels, int frequency);

    /// In each channel.
    int samples() const { return m_Samples; }
    int channels() const { return m_Channels; }
    int frequency() const { return m_Frequency; }
    /// In seconds.
    float length() const { return float(m_Samples) / float(m_Frequency); }

    /// The channels are interleaved. `offset` and `count` are samples in each channel; a count of -1 takes the rest.
    std::vector<float> GetData(int offset = 0, int count = -1) const;
    /// Throws for data that does not fit, and for a clip that stays compressed.
    void SetData(const std::vector<float>& data, int offset = 0);

    /// The reader stays usable after the clip is gone.
    HOST_ONLY std::unique_ptr<SampleReader> OpenReader() const;

protected:
    Ref<Object> Clone() override;
    void ReleaseResources() override;

private:
    int m_Samples;
    int m_Channels;
    int m_Frequency;
    /// One of these two holds the sound.
    std::shared_ptr<std::vector<float>> m_Data;
    MediaFile m_File;
};

} // namespace Engine
