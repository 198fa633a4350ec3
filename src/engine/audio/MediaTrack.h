#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <memory>
#include <string>

struct AVFrame;

namespace Engine {

/// The containers that a decoder may take a file for. Nothing in a file can make it open another one.
enum class MediaFormat {
    /// WAV, Ogg or MP3.
    Sound,
    /// Read as MP3 whatever it looks like: for bytes from strangers.
    Mp3,
    Mp4,
};

/// A sound or video file, in memory or on disk.
struct HOST_ONLY MediaFile {
    /// The path; with `bytes`, only a name for error texts.
    std::string name;
    MediaFormat format = MediaFormat::Sound;
    std::shared_ptr<const Bytes> bytes;
};

/// Decodes one track of a file from its beginning, on any one thread at a time. Failures throw and name the file.
class HOST_ONLY MediaTrack {
public:
    enum class Kind { Sound, Picture };

    MediaTrack(const MediaFile& file, Kind kind);
    ~MediaTrack();

    /// False when the file is sound but has no track of that kind.
    bool exists() const;
    /// In seconds; 0 when the file does not say.
    double duration() const;

    /// Valid until the next call; null at the end.
    const AVFrame* NextFrame();
    /// When the latest frame is due, in seconds from the first.
    double frameTime() const;

private:
    class Reader;
    std::unique_ptr<Reader> m_Reader;
};

} // namespace Engine
