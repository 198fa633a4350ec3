#pragma once

#include "engine/audio/AudioClip.h"

/// Converts between clips and plain WAV files, whose data chunk directly follows their format chunk.
class VoiceFileHelper {
public:
    static constexpr int BlockSize_16Bit = 2;

    /// A path outside the persistent and the application's data folder gives a warning and none.
    static Ref<Engine::AudioClip> FileToAudioClip(const std::string& filePath);
    /// The clip has as many samples in each channel as the file has values in all. Throws for a file that is cut
    /// short, and for depths other than 8, 16, 24 and 32 bits.
    static Ref<Engine::AudioClip> ByteToAudioClip(Engine::ByteView fileBytes);
    /// 16-bit PCM. A sample that does not fit throws.
    static Engine::Bytes AudioClipToByte(const Engine::AudioClip& clip);

    /// A code without a name gives a warning and "".
    static std::string FormatCode(int code);
    static int BytesPerSample(int bitDepth) { return bitDepth / 8; }
    /// Throws for depths other than 8, 16 and 32 bits.
    static int BlockSize(int bitDepth);
    /// Length times samples times channels, over the frequency.
    static int BitDepth(const Engine::AudioClip& clip);
};
