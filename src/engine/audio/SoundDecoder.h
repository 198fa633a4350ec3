#pragma once

#include "engine/audio/MediaTrack.h"
#include "engine/audio/SampleReader.h"

#include <vector>

struct SwrContext;

namespace Engine {

/// The sound of a file, decoded as it is read. More than two channels are mixed down. Failures name the file.
class HOST_ONLY SoundDecoder final : public SampleReader {
public:
    /// Converts to `channels` and `frequency`; 0 keeps the file's own.
    explicit SoundDecoder(MediaFile file, int channels = 0, int frequency = 0);

    /// False for a file without any sound, which has nothing to read.
    bool hasSound() const { return m_HasSound; }
    int channels() const override { return m_Channels; }
    int frequency() const override { return m_Frequency; }

    size_t Read(std::span<float> samples) override;
    /// Decodes its way there.
    void Seek(size_t frame) override;
    /// Throws for a file without sound, and for one that holds more than `maxSeconds`.
    std::vector<float> ReadAll(int maxSeconds);

private:
    void Open();
    bool DecodeMore();
    void Convert(const AVFrame* frame);

    MediaFile m_File;
    int m_Channels;
    int m_Frequency;
    bool m_HasSound = false;
    std::unique_ptr<MediaTrack> m_Track;
    std::shared_ptr<SwrContext> m_Converter;
    std::vector<float> m_Decoded;
    size_t m_Taken = 0;
    size_t m_SamplesRead = 0;
};

} // namespace Engine
