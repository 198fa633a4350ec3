/*
 * Turns interleaved 16-bit samples into a complete WAV or MP3 file in memory. Encode writes the
 * header field by field through the two Append helpers and then the samples. EncodeMp3 sets up a
 * LAME encoder, feeds it a second of sound at a time through one reused buffer, flushes it and
 * finally fills in the tag at the front of the file.
 */
#include "engine/audio/Wave.h"

#include "engine/base/Error.h"

#include <lame/lame.h>

namespace Engine::Wave {
namespace {

constexpr int kSampleSize = 2;
// The bytes of the six fields from kPcm to the bits per sample: 2 + 2 + 4 + 4 + 2 + 2.
constexpr int kFormatChunkSize = 16;
constexpr int kPcm = 1;
/// What LAME asks for beyond five bytes for every four samples, and again for its last frames.
constexpr size_t kMp3Reserve = 7200;

void Append(Bytes& file, std::string_view tag) {
    file.insert(file.end(), tag.begin(), tag.end());
}

// Writes the lowest byte first, as WAV requires: 44100 in four bytes is 44 AC 00 00. Negative
// samples keep their two's complement form, so -2 becomes FE FF.
void Append(Bytes& file, int64_t number, int size) {
    for (int i = 0; i < size; ++i) file.push_back(uint8_t(number >> 8 * i));
}

} // namespace

Bytes Encode(std::span<const int16_t> samples, int channels, int frequency) {
    const auto dataSize = int64_t(samples.size_bytes());
    Bytes file;
    Append(file, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 1000 bytes of samples give 1036.
    Append(file, kHeaderSize + dataSize - 8, 4);
    Append(file, "WAVEfmt ");
    Append(file, kFormatChunkSize, 4);
    Append(file, kPcm, 2);
    Append(file, channels, 2);
    Append(file, frequency, 4);
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
    Append(file, frequency * channels * kSampleSize, 4);
    Append(file, channels * kSampleSize, 2);
    Append(file, 8 * kSampleSize, 2);
    Append(file, "data");
    Append(file, dataSize, 4);
    for (const int16_t sample : samples) Append(file, sample, kSampleSize);
    return file;
}

Bytes EncodeMp3(std::span<const int16_t> samples, int channels, int frequency, int preset) {
    // The owner closes the encoder on every way out, including a Fail.
    const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> owner(lame_init(), lame_close);
    lame_global_flags* encoder = owner.get();
    const bool isReady = channels >= 1 && channels <= 2 && frequency > 0 &&
                         lame_set_num_channels(encoder, channels) == 0 &&
                         lame_set_in_samplerate(encoder, frequency) == 0 && lame_set_preset(encoder, preset) >= 0 &&
                         lame_init_params(encoder) >= 0;
    if (!isReady) Fail("cannot encode {} channels at {} Hz as MP3 with the preset {}", channels, frequency, preset);

    // A second at a time, so that no preset outgrows the room.
    const size_t blockSamples = size_t(frequency) * size_t(channels);
    Bytes file;
    // One second of 44100 Hz stereo is 88200 samples, which makes 705600 + 14400 = 720000 bytes.
    Bytes room(blockSamples * 8 + 2 * kMp3Reserve);
    // LAME returns the number of bytes it wrote, or a negative error code. Zero is normal while it
    // still gathers a frame.
    const auto keep = [&](int size) {
        if (size < 0) Fail("the MP3 encoder failed with code {}", size);
        file.insert(file.end(), room.data(), room.data() + size);
    };
    for (size_t first = 0; first < samples.size(); first += blockSamples) {
        // LAME's functions take pointers to non-const samples.
        auto* block = const_cast<int16_t*>(samples.data() + first);
        // The last block may be shorter. LAME counts frames, so 88200 stereo samples are passed as
        // 44100.
        const int frames = int(std::min(blockSamples, samples.size() - first)) / channels;
        // The interleaved call expects two channels, so mono goes through the other one, with the
        // block as both sides.
        keep(channels == 1 ? lame_encode_buffer(encoder, block, block, frames, room.data(), int(room.size()))
                           : lame_encode_buffer_interleaved(encoder, block, frames, room.data(), int(room.size())));
    }
    // The encoder holds samples back between calls; without the flush the end of the sound would
    // be lost.
    keep(lame_encode_flush(encoder, room.data(), int(room.size())));
    // The first frame was left free for the tag that tells decoders the exact length.
    lame_get_lametag_frame(encoder, file.data(), file.size());
    return file;
}

} // namespace Engine::Wave
