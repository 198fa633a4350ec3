/*
 * Prepares voice messages for the service: signed queries, MP3 files, bzip2 data, and samples
 * converted between floats and 16 bits. For a query, each value is turned into text, stripped and
 * escaped, the pairs are joined in key order, and the signature of the result is appended. For an
 * MP3, the WAV bytes are decoded into a clip, whose floats become 16-bit samples for the encoder.
 * The functions keep no state between calls.
 */
#include "media/voice/VoiceUtils.h"

#include "core/MD5Utility.h"
#include "core/Secrets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Wave.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Math.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"

#include <bzlib.h>

using namespace Engine;

namespace {

constexpr std::string_view kRefused[] = {"<", ">", " ", "=", "*", "%3D", "%3A", "%2F", "\n"};
constexpr float kFullScale = 32767;
constexpr int kBzipBlockSize = 9;
constexpr size_t kMaxExpandedSize = 256 << 20;

char* AsChars(ByteView bytes) {
    // The bzip2 interface takes plain char pointers even for input that it only reads, hence the
    // const_cast.
    return const_cast<char*>(AsText(bytes).data());
}

void EncodeWave(const std::string& name, Bytes wave, const std::string& mp3FileName, int bitRate) {
    const Ref<AudioClip> clip = AudioClip::Decode(name, std::move(wave), MediaFormat::Sound);
    const std::vector<float> data = clip->GetData();
    std::vector<int16_t> samples(data.size());
    VoiceUtils::ToShortArray(data, samples);
    Files::WriteBytes(mp3FileName, Wave::EncodeMp3(samples, clip->channels(), clip->frequency(), bitRate));
}

} // namespace

std::string VoiceUtils::GenServiceMessageVoice(const Json& hashTab) {
    // The map puts the keys in order, so the same members give the same query and signature
    // however the object lists them. {"b": 2, "a": "x y", "c": null} becomes "a=xy&b=2" before
    // signing.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : hashTab.AsObject()) values[key] = EscapeURLExt(TextOf(value));
    std::vector<std::string> pairs;
    for (const auto& [key, value] : values)
        if (!value.empty()) pairs.push_back(key + "=" + value);
    const std::string query = Strings::Join(pairs, "&");
    // The signature covers the query as it stands before "&99=" is added, after escaping and
    // without the empty values. A change to any of these steps changes the signature.
    return query + "&99=" + SignatureOf(query);
}

std::string VoiceUtils::EscapeURLExt(std::string_view text) {
    std::string kept(text);
    // Removal must come before escaping, or the "%2F" that a slash turns into below would be
    // removed as well. "a=b/c" first becomes "ab/c" and then "ab%2Fc".
    for (const std::string_view refused : kRefused) kept = Strings::Replace(kept, refused, "");
    std::string escaped;
    for (const char16_t unit : Utf16::FromUtf8(kept)) {
        if (isNumberChar(unit) || unit == '.' || unit == '-' || unit == '_')
            escaped += char(unit);
        else
            for (const char byte : Utf16::ToUtf8({&unit, 1})) escaped += fmt::format("%{:X}", uint8_t(byte));
    }
    return escaped;
}

bool VoiceUtils::isNumberChar(int character) {
    // Only ASCII letters and digits count, so accented letters are escaped.
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ||
           (character >= 'A' && character <= 'Z');
}

std::string VoiceUtils::TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : value.IsNull() ? "" : value.Dump();
}

std::string VoiceUtils::SignatureOf(const std::string& query) {
    return MD5Utility::StringMd5(query + Secrets::salt());
}

void VoiceUtils::WaveToMP3(const std::string& waveFileName, const std::string& mp3FileName, int bitRate) {
    EncodeWave(waveFileName, Files::ReadBytes(waveFileName), mp3FileName, bitRate);
}

void VoiceUtils::WaveToMP3(Bytes bytes, const std::string& mp3FileName, int bitRate) {
    EncodeWave("the WAV bytes", std::move(bytes), mp3FileName, bitRate);
}

Bytes VoiceUtils::CompressByteToByte(ByteView inputBytes) {
    // The most that the library says it can need.
    Bytes packed(inputBytes.size() + inputBytes.size() / 100 + 601);
    // The library reads the capacity from this variable and writes the packed length back, to
    // which the buffer is then cut.
    auto size = unsigned(packed.size());
    char nothing = 0;
    // The library rejects a null source, which an empty view may hold, so empty input points at a
    // dummy byte with length 0.
    const int result =
        BZ2_bzBuffToBuffCompress(AsChars(packed), &size, inputBytes.empty() ? &nothing : AsChars(inputBytes),
                                 unsigned(inputBytes.size()), kBzipBlockSize, 0, 0);
    if (result != BZ_OK) Fail("bzip2 compression failed with code {}", result);
    packed.resize(size);
    return packed;
}

Bytes VoiceUtils::DecompressByteToByte(ByteView inputBytes) {
    bz_stream stream{.next_in = AsChars(inputBytes), .avail_in = unsigned(inputBytes.size())};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) Fail("cannot start bzip2");
    // Releases the library's state on every way out from here, including the throws in the loop.
    const std::unique_ptr<bz_stream, int (*)(bz_stream*)> closer(&stream, BZ2_bzDecompressEnd);

    Bytes expanded;
    // The output is drained in pieces as large as the input. Empty input gives an empty piece, so
    // the first round yields nothing and throws.
    Bytes chunk(inputBytes.size());
    for (;;) {
        stream.next_out = AsChars(chunk);
        stream.avail_out = unsigned(chunk.size());
        const int result = BZ2_bzDecompress(&stream);
        const size_t count = chunk.size() - stream.avail_out;
        expanded.insert(expanded.end(), chunk.data(), chunk.data() + count);
        // The end is tested first because the last round may add no bytes. Without the end, a
        // round that adds nothing means that the input has run out, and the loop would never
        // finish.
        if (result == BZ_STREAM_END) return expanded;
        if (result != BZ_OK || count == 0) Fail("the bzip2 data is damaged or cut short");
        if (expanded.size() > kMaxExpandedSize) Fail("the bzip2 data expands beyond {} bytes", kMaxExpandedSize);
    }
}

void VoiceUtils::ToShortArray(std::span<const float> input, std::span<int16_t> output) {
    if (output.size() < input.size()) Fail("in: {}, out: {}", input.size(), output.size());
    // The clamp works on the int, before the narrowing cast could wrap it. 0.5 gives 16383.5 and
    // so 16383; 1.2 gives 39320 and so 32767.
    for (size_t i = 0; i < input.size(); ++i)
        output[i] = int16_t(std::clamp<int>(Math::ToInt(input[i] * kFullScale), INT16_MIN, INT16_MAX));
}

void VoiceUtils::ToFloatArray(std::span<const int16_t> input, std::span<float> output, size_t length) {
    // Both spans must hold at least `length` values; what lies beyond it in the output stays
    // untouched.
    if (input.size() < length || output.size() < length)
        Fail("in: {}, out: {}, length: {}", input.size(), output.size(), length);
    for (size_t i = 0; i < length; ++i) output[i] = float(input[i]) / kFullScale;
}
