// The media container reader: sound and video files in memory, read through the reader's own read and seek callbacks
// as the sound decoder and the video clip read them. The first byte picks the containers it may be taken for (as
// sound, as MP3 whatever it looks like, or as MP4) and the track (sound or pictures). Every frame is decoded, up to a
// bound that keeps one input quick.

#include "engine/audio/MediaTrack.h"
#include "engine/base/Error.h"
#include "fuzz/FuzzSupport.h"

extern "C" {
#include <libavutil/frame.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    if (size == 0) return 0;
    const Engine::MediaFormat formats[] = {Engine::MediaFormat::Sound, Engine::MediaFormat::Mp3,
                                           Engine::MediaFormat::Mp4};
    const Engine::MediaFile file{"fuzzed", formats[data[0] % 3],
                                 std::make_shared<const Engine::Bytes>(data + 1, data + size)};
    const auto kind = data[0] & 4 ? Engine::MediaTrack::Kind::Picture : Engine::MediaTrack::Kind::Sound;
    try {
        Engine::MediaTrack track(file, kind);
        if (!track.exists()) return 0;
        (void)track.duration();
        for (int frame = 0; frame < 64; ++frame) {
            const AVFrame* decoded = track.NextFrame();
            if (!decoded) break;
            if (decoded->nb_samples < 0 || decoded->width < 0 || decoded->height < 0) __builtin_trap();
            (void)track.frameTime();
        }
    } catch (const Engine::Error& failure) {
        if (std::string_view(failure.what()).find("fuzzed") == std::string_view::npos) __builtin_trap();
    }
    return 0;
}
