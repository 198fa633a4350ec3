#pragma once

#include "engine/audio/MediaTrack.h"

struct SwsContext;

namespace Engine {

/// The pictures of a video, by time. Any one thread at a time may use it. Failures throw and name the file.
class HOST_ONLY PictureDecoder {
public:
    struct Step {
        int width = 0;
        int height = 0;
        /// RGBA, row by row from the bottom; empty when the picture has not changed.
        Bytes pixels;
        /// The last picture has been shown for its time.
        bool hasEnded = false;
    };

    explicit PictureDecoder(const MediaFile& file);

    /// In seconds.
    double duration() const { return m_Duration; }
    /// Moves on to the latest picture that is due, or without `maySkip` by no more than one.
    Step AdvanceTo(double seconds, bool maySkip);

private:
    void Convert(const AVFrame& frame, Step& step);

    std::string m_Name;
    MediaTrack m_Track;
    double m_Duration;
    const AVFrame* m_Next;
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> m_Converter;
};

} // namespace Engine
