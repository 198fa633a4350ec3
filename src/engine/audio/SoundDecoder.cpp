/*
 * Turns a file's sound track into interleaved float samples at one channel count and frequency; a
 * 0 for either is replaced from the first decoded frame. Frames from MediaTrack pass through
 * libswresample into a small buffer, which Read copies out and refills. Seek and ReadAll are built
 * on Read, and the count of samples read tells Seek whether it must start the file again.
 */
#include "engine/audio/SoundDecoder.h"

#include "engine/base/Error.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace Engine {
namespace {

// Even, so a block holds whole frames for one channel or two.
constexpr size_t kBlockSamples = 8192;
constexpr int kMaxFrequency = 384000;

using OwnedFrame = std::unique_ptr<AVFrame, decltype([](AVFrame* frame) { av_frame_free(&frame); })>;

} // namespace

SoundDecoder::SoundDecoder(MediaFile file, int channels, int frequency)
    : m_File(std::move(file)), m_Channels(channels), m_Frequency(frequency) {
    Open();
}

void SoundDecoder::Open() {
    // Seek comes here again to rewind. The channels and frequency found the first time are kept,
    // so the output's format does not change.
    m_Track = std::make_unique<MediaTrack>(m_File, MediaTrack::Kind::Sound);
    m_Converter.reset(swr_alloc(), [](SwrContext* converter) { swr_free(&converter); });
    m_SamplesRead = 0;
    // Only a decoded frame says for certain what the format is.
    m_HasSound = DecodeMore();
}

bool SoundDecoder::DecodeMore() {
    m_Decoded.clear();
    m_Taken = 0;
    while (m_Decoded.empty()) {
        const AVFrame* frame = m_Track->NextFrame();
        // The converter may hold a frame back and give nothing, hence the loop. It is set up by
        // its first frame, so without one there is nothing to flush.
        if (frame || swr_is_initialized(m_Converter.get())) Convert(frame);
        if (!frame) break;
    }
    return !m_Decoded.empty();
}

// Without a frame, the converter gives up what it has held back.
void SoundDecoder::Convert(const AVFrame* frame) {
    // The track's frame is const, and its layout may need filling in below. The clone shares the
    // samples rather than copying them.
    const OwnedFrame input(frame ? av_frame_clone(frame) : nullptr);
    if (input) {
        const int channels = input->ch_layout.nb_channels;
        if (channels < 1 || input->sample_rate < 1 || input->sample_rate > kMaxFrequency)
            Fail("cannot decode {}: {} channels at {} Hz", m_File.name, channels, input->sample_rate);
        if (input->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&input->ch_layout, channels);
        // More than two channels are mixed down to two.
        if (m_Channels == 0) m_Channels = std::min(channels, 2);
        if (m_Frequency == 0) m_Frequency = input->sample_rate;
    }
    // The output has a format but no buffer: the library allocates one, and sets up the converter
    // from the two frames on the first call. A later frame in another format makes the call fail.
    const OwnedFrame output(av_frame_alloc());
    output->format = AV_SAMPLE_FMT_FLT;
    output->sample_rate = m_Frequency;
    av_channel_layout_default(&output->ch_layout, m_Channels);
    if (swr_convert_frame(m_Converter.get(), output.get(), input.get()) < 0)
        Fail("cannot decode {}: its sample format changes or is unknown", m_File.name);
    const auto* samples = reinterpret_cast<const float*>(output->data[0]);
    // The format is interleaved, so one plane holds everything: 1024 stereo frames are 2048
    // floats.
    m_Decoded.assign(samples, samples + size_t(output->nb_samples) * size_t(m_Channels));
}

size_t SoundDecoder::Read(std::span<float> samples) {
    size_t filled = 0;
    while (filled < samples.size() && (m_Taken < m_Decoded.size() || DecodeMore())) {
        // A request for 1000 with 300 left takes those, then up to 700 from the next buffer.
        const size_t count = std::min(samples.size() - filled, m_Decoded.size() - m_Taken);
        std::copy_n(m_Decoded.data() + m_Taken, count, samples.data() + filled);
        m_Taken += count;
        filled += count;
    }
    m_SamplesRead += filled;
    return filled;
}

void SoundDecoder::Seek(size_t frame) {
    const size_t target = frame * size_t(m_Channels);
    // The track only runs forwards. In stereo, frame 1000 is sample 2000: after 5000 samples the
    // file is reopened and 2000 are skipped, but after 500 it is enough to skip 1500. A target
    // past the end stops there.
    if (target < m_SamplesRead) Open();
    float skipped[kBlockSamples];
    while (m_SamplesRead < target && Read({skipped, std::min(kBlockSamples, target - m_SamplesRead)}) > 0) {
    }
}

std::vector<float> SoundDecoder::ReadAll(int maxSeconds) {
    if (!m_HasSound) Fail("cannot decode {}: it holds no sound", m_File.name);
    const size_t limit = size_t(maxSeconds) * size_t(m_Frequency) * size_t(m_Channels);
    std::vector<float> all;
    float block[kBlockSamples];
    while (const size_t count = Read(block)) {
        all.insert(all.end(), block, block + count);
        // Checked after each block, so a long file fails at most one block past the limit instead
        // of filling the memory. For 60 s of stereo at 44100 Hz the limit is 5292000 samples.
        if (all.size() > limit) Fail("cannot decode {}: it is longer than {} s", m_File.name, maxSeconds);
    }
    return all;
}

} // namespace Engine
