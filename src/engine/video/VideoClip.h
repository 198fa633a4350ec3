#pragma once

#include "engine/audio/MediaTrack.h"
#include "engine/scene/Object.h"

namespace Engine {

/// The asset of an ".mp4" file, which stays compressed in memory.
class VideoClip : public Object {
public:
    /// Throws for bytes that are no video.
    VideoClip(std::string name, Bytes file);

    /// In seconds.
    float length() const { return m_Length; }
    HOST_ONLY const MediaFile& file() const;

protected:
    void ReleaseResources() override { m_File.bytes.reset(); }

private:
    MediaFile m_File;
    float m_Length;
};

} // namespace Engine
