/*
 * Holds sounds either as decoded samples in memory or as a compressed file that each reader
 * decodes for itself. On import a sound is decoded once to measure it, and its size and format are
 * packed in front of the unchanged source bytes. On load that head decides between the two forms:
 * short sounds are decoded at once, long ones keep their file. OpenReader hides the difference
 * from whoever reads, and GetData goes through it too, while SetData works only on decoded
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"

#include <cstring>

namespace Engine {
namespace {

constexpr int kMaxSamples = 1 << 28;
constexpr int kMaxFrequency = 384000;
constexpr int kMaxAssetSeconds = 3600;
constexpr int kLongestDecodedSeconds = 10;

// Reads from samples it shares with the clip rather than copies, so it outlives the clip and also
// sees what SetData writes later.
class MemoryReader final : public SampleReader {
public:
    MemoryReader(std::shared_ptr<const std::vector<float>> data, int channels, int frequency)
        : m_Data(std::move(data)), m_Channels(channels), m_Frequency(frequency) {}

    int channels() const override { return m_Channels; }
    int frequency() const override { return m_Frequency; }
    // Clamped to the end, so that the subtraction in Read cannot wrap; a seek past the end makes
    // the next Read return 0.
    void Seek(size_t frame) override { m_Position = std::min(frame * size_t(m_Channels), m_Data->size()); }

    size_t Read(std::span<float> samples) override {
        const size_t count = std::min(samples.size(), m_Data->size() - m_Position);
        std::copy_n(m_Data->data() + m_Position, count, samples.data());
        m_Position += count;
        return count;
    }

private:
    std::shared_ptr<const std::vector<float>> m_Data;
    int m_Channels;
    int m_Frequency;
    size_t m_Position = 0;
};

/// Stands before the source file in an archive, so that a long clip knows its length without being decoded.
struct PackedHead {
    int32_t samples;
    int32_t channels;
    int32_t frequency;
};

Bytes ImportSound(const AssetSource& source) {
    // Decoding here also makes the import fail for a file that is no sound or is too long, before
    // anything is packed.
    const Ref<AudioClip> clip =
        AudioClip::Decode(source.name, ToBytes(source.bytes), MediaFormat::Sound, kMaxAssetSeconds);
    const PackedHead head{clip->samples(), clip->channels(), clip->frequency()};
    Bytes packed(sizeof head + source.bytes.size());
    std::memcpy(packed.data(), &head, sizeof head);
    std::memcpy(packed.data() + sizeof head, source.bytes.data(), source.bytes.size());
    return packed;
}

void LoadSound(AssetLoad& load) {
    PackedHead head;
    if (load.bytes().size() < sizeof head) Fail("the sound is cut short");
    // Copied out rather than cast, since the bytes of an asset need not be aligned for the head.
    std::memcpy(&head, load.bytes().data(), sizeof head);
    Bytes file = ToBytes(load.bytes().substr(sizeof head));
    // At 48000 Hz, up to 480000 samples are decoded on load. The product is taken in 64 bits
    // because a large frequency times ten would overflow an int.
    if (head.samples <= int64_t(head.frequency) * kLongestDecodedSeconds) {
        load.Add(AudioClip::Decode(load.name(), std::move(file), MediaFormat::Sound));
        return;
    }
    const MediaFile kept{load.name(), MediaFormat::Sound, std::make_shared<const Bytes>(std::move(file))};
    load.Add(New<AudioClip>(kept, head.samples, head.channels, head.frequency));
}

const bool kRegistered = AssetKinds::Register(
    {.name = "sound", .extensions = {".wav", ".ogg", ".mp3"}, .import = ImportSound, .load = LoadSound});

} // namespace

// Every clip passes through these checks, as the other constructor delegates here. A frequency of
// at least 1 also keeps length() from dividing by zero.
AudioClip::AudioClip(MediaFile file, int samples, int channels, int frequency)
    : Object(file.name), m_Samples(samples), m_Channels(channels), m_Frequency(frequency), m_File(std::move(file)) {
    if (samples < 0 || samples > kMaxSamples || channels < 1 || channels > 2 || frequency < 1 ||
        frequency > kMaxFrequency)
        Fail("the clip {} cannot have {} samples in {} channels at {} Hz", m_File.name, samples, channels, frequency);
}

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : AudioClip(MediaFile{.name = std::move(name)}, samples, channels, frequency) {
    m_Data = std::make_shared<std::vector<float>>(size_t(samples) * size_t(channels));
}

Ref<AudioClip> AudioClip::Decode(const std::string& name, Bytes file, MediaFormat format, int maxSeconds) {
    SoundDecoder decoder({name, format, std::make_shared<const Bytes>(std::move(file))});
    const std::vector<float> data = decoder.ReadAll(maxSeconds);
    // The samples are interleaved, so 96000 values in two channels make a clip of 48000 samples.
    const Ref<AudioClip> clip =
        New<AudioClip>(name, int(data.size() / size_t(decoder.channels())), decoder.channels(), decoder.frequency());
    clip->SetData(data);
    return clip;
}

std::vector<float> AudioClip::GetData(int offset, int count) const {
    if (count == -1) count = m_Samples - offset;
    // Comparing with what is left after the offset avoids the sum of offset and count, which could
    // overflow.
    if (offset < 0 || count < 0 || count > m_Samples - offset)
        Fail("the clip {} has no {} samples from {} on", name(), count, offset);
    const std::unique_ptr<SampleReader> reader = OpenReader();
    std::vector<float> data(size_t(count) * size_t(m_Channels));
    reader->Seek(size_t(offset));
    reader->Read(data);
    return data;
}

void AudioClip::SetData(const std::vector<float>& data, int offset) {
    RequireAlive();
    if (!m_Data) Fail("the clip {} is kept compressed and cannot be written", name());
    // A negative offset wraps to a huge number here, but the next test rejects it before it is
    // used.
    const size_t first = size_t(offset) * size_t(m_Channels);
    if (offset < 0 || first + data.size() > m_Data->size())
        Fail("{} values do not fit the clip {} from sample {} on", data.size(), name(), offset);
    std::ranges::copy(data, m_Data->data() + first);
}

std::unique_ptr<SampleReader> AudioClip::OpenReader() const {
    RequireAlive();
    if (m_Data) return std::make_unique<MemoryReader>(m_Data, m_Channels, m_Frequency);
    return std::make_unique<SoundDecoder>(m_File, m_Channels, m_Frequency);
}

Ref<Object> AudioClip::Clone() {
    // The compressed bytes never change and are shared with the copy; decoded samples can be
    // written, so they are duplicated below.
    const Ref<AudioClip> copy = New<AudioClip>(m_File, m_Samples, m_Channels, m_Frequency);
    copy->set_name(name() + kCloneSuffix);
    if (m_Data) copy->m_Data = std::make_shared<std::vector<float>>(*m_Data);
    return copy;
}

void AudioClip::ReleaseResources() {
    // Gives up only this clip's hold on the samples; open readers have their own and play on.
    m_Data.reset();
    m_File.bytes.reset();
}

} // namespace Engine
