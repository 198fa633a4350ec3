#pragma once

#include "engine/base/Bytes.h"

/// Files made of 16-bit samples, with the channels interleaved.
namespace Engine::Wave {

constexpr int kHeaderSize = 44;

/// A PCM WAV file.
Bytes Encode(std::span<const int16_t> samples, int channels, int frequency);
/// An MP3 file of one or two channels. `preset` is one of LAME's: from 8 to 320, the average kilobits per second.
Bytes EncodeMp3(std::span<const int16_t> samples, int channels, int frequency, int preset);

} // namespace Engine::Wave
