/*
 * Reads WAV bytes into a clip of floats and writes a clip back as 16-bit samples. Reading takes
 * the fields of the format chunk at fixed offsets, finds the data chunk from the format chunk's
 * size, and turns each sample into a float by its depth. Every read from the file goes through
 * Slice, so a file that ends too early throws instead of being read past its end.
 */
#include "media/voice/VoiceFileHelper.h"

#include "core/AssetDefine.h"
#include "engine/audio/Wave.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr size_t kFormatSizeAt = 16, kFormatCodeAt = 20, kChannelsAt = 22, kFrequencyAt = 24, kDepthAt = 34;
/// Counted without the format chunk.
constexpr size_t kDataSizeAt = 24;

ByteView Slice(ByteView file, size_t offset, size_t size) {
    // The size is compared with what is left after the offset, because adding the two could wrap
    // round and let a huge size pass.
    if (offset > file.size() || size > file.size() - offset)
        Fail("the WAV file of {} bytes is cut short: it lacks {} bytes at {}", file.size(), size, offset);
    return file.subspan(offset, size);
}

uint32_t NumberAt(ByteView file, size_t offset, size_t size) {
    uint32_t number = 0;
    int shift = 0;
    // WAV numbers are little-endian, so each further byte goes 8 bits higher; the exchange yields
    // the old shift and stores the next. The bytes 40 1F in hex give 0x40 | 0x1F00 = 8000.
    for (const uint8_t byte : Slice(file, offset, size)) number |= uint32_t(byte) << std::exchange(shift, shift + 8);
    return number;
}

[[noreturn]] void FailOnDepth(int bitDepth) {
    Fail("{} bit depth is not supported.", bitDepth);
}

float SampleOf(uint32_t bits, int bitDepth) {
    if (bitDepth == 8) return float(bits) / 127;
    if (bitDepth == 16) return float(int16_t(bits)) / 32767;
    // The shift moves the sample's sign bit to the top of the 32 bits, so that the cast sees it.
    // At 24 bits, 0x800000 becomes 0x80000000, which scales to -1.
    return float(int32_t(bits << (32 - bitDepth))) * 0x1p-31f;
}

bool LiesIn(std::string_view path, const std::string& folder) {
    // The added slash keeps a sibling such as "/data2" from passing for "/data".
    return path.starts_with(folder + "/") && Files::IsConfined(path.substr(folder.size() + 1));
}

} // namespace

Ref<AudioClip> VoiceFileHelper::FileToAudioClip(const std::string& filePath) {
    if (LiesIn(filePath, AssetDefine::persistentDataPath()) || LiesIn(filePath, AssetDefine::dataPath()))
        return ByteToAudioClip(Files::ReadBytes(filePath));
    Log::Warning("{0}: only files in the persistent and the application's data folder are supported", filePath);
    return nullptr;
}

Ref<AudioClip> VoiceFileHelper::ByteToAudioClip(ByteView fileBytes) {
    FormatCode(int(NumberAt(fileBytes, kFormatCodeAt, 2)));
    const auto bitDepth = int(NumberAt(fileBytes, kDepthAt, 2));
    // BlockSize refuses 24 bits, so that depth goes round it. For the others its throw also keeps
    // a depth of 0 from becoming a divisor below.
    const auto sampleSize = size_t(bitDepth == 24 ? BytesPerSample(bitDepth) : BlockSize(bitDepth));
    // A format chunk of 16 bytes puts the data size at 24 + 16 = 40 and the samples at 44; one of
    // 18 bytes moves both by 2.
    const size_t dataSizeAt = kDataSizeAt + NumberAt(fileBytes, kFormatSizeAt, 4);
    const ByteView data = Slice(fileBytes, dataSizeAt + 4, NumberAt(fileBytes, dataSizeAt, 4));

    std::vector<float> values(data.size() / sampleSize);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = SampleOf(NumberAt(data, i * sampleSize, sampleSize), bitDepth);
    const auto clip = New<AudioClip>("wav", int(values.size()), int(NumberAt(fileBytes, kChannelsAt, 2)),
                                     int(NumberAt(fileBytes, kFrequencyAt, 4)));
    clip->SetData(values);
    return clip;
}

Bytes VoiceFileHelper::AudioClipToByte(const AudioClip& clip) {
    std::vector<int16_t> samples;
    for (const float value : clip.GetData()) {
        // A value of 1 gives 32767, while 1.1 gives 36044 and throws, since this conversion does
        // not clamp.
        const int sample = Math::RoundToInt(value * 32767);
        if (!std::in_range<int16_t>(sample))
            Fail("the sample {} of the clip {} does not fit 16 bits", value, clip.name());
        samples.push_back(int16_t(sample));
    }
    return Wave::Encode(samples, clip.channels(), clip.frequency());
}

std::string VoiceFileHelper::FormatCode(int code) {
    // The cast lets a code that was read as a signed 16-bit number match too: -2 becomes 0xFFFE.
    switch (uint16_t(code)) {
    case 1: return "PCM";
    case 2: return "ADPCM";
    case 3: return "IEEE";
    case 7: return "μ-law";
    case 0xFFFE: return "WaveFormatExtensable";
    default: Log::Warning("Unknown wav code format:{0}", code); return "";
    }
}

int VoiceFileHelper::BlockSize(int bitDepth) {
    if (bitDepth != 8 && bitDepth != 16 && bitDepth != 32) FailOnDepth(bitDepth);
    return BytesPerSample(bitDepth);
}

int VoiceFileHelper::BitDepth(const AudioClip& clip) {
    const int depth =
        Math::RoundToInt(clip.length() * float(clip.samples()) * float(clip.channels()) / float(clip.frequency()));
    if (!std::in_range<uint16_t>(depth)) Fail("the depth {} of the clip {} does not fit 16 bits", depth, clip.name());
    return depth;
}
