#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Json.h"

/// Query signing, MP3 encoding and byte helpers for voice messages. Failures throw.
class VoiceUtils {
public:
    /// The members of a JSON object as a query, sorted by key, without the empty ones, and signed as "99".
    static std::string GenServiceMessageVoice(const Engine::Json& hashTab);
    /// Removes what the service refuses and percent-escapes the rest, without leading zeros: a tab is "%9".
    static std::string EscapeURLExt(std::string_view text);
    static bool isNumberChar(int character);
    /// A string as it is, null as "", anything else as JSON.
    HOST_ONLY static std::string TextOf(const Engine::Json& value);
    HOST_ONLY static std::string SignatureOf(const std::string& query);

    /// `bitRate` is the average, in kilobits per second.
    static void WaveToMP3(const std::string& waveFileName, const std::string& mp3FileName, int bitRate = 32);
    HOST_ONLY static void WaveToMP3(Engine::Bytes bytes, const std::string& mp3FileName, int bitRate = 32);

    /// bzip2.
    static Engine::Bytes CompressByteToByte(Engine::ByteView inputBytes);
    static Engine::Bytes DecompressByteToByte(Engine::ByteView inputBytes);

    /// Truncates, and clamps what is too loud.
    HOST_ONLY static void ToShortArray(std::span<const float> input, std::span<int16_t> output);
    HOST_ONLY static void ToFloatArray(std::span<const int16_t> input, std::span<float> output, size_t length);
};
