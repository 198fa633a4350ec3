/*
 * Registers a loader that turns the bytes of an ".mp4" file into a clip.
 */
#include "engine/video/VideoClip.h"

#include "engine/content/AssetKind.h"
#include "engine/video/PictureDecoder.h"

namespace Engine {
namespace {

void LoadVideo(AssetLoad& load) {
    load.Add(New<VideoClip>(load.name(), ToBytes(load.bytes())));
}

const bool kRegistered = AssetKinds::Register({.name = "video", .extensions = {".mp4"}, .load = LoadVideo});

} // namespace

// The temporary decoder only reads the duration from m_File, so m_File must stay declared before
// m_Length.
VideoClip::VideoClip(std::string name, Bytes file)
    : Object(name), m_File{name, MediaFormat::Mp4, std::make_shared<const Bytes>(std::move(file))},
      m_Length(float(PictureDecoder(m_File).duration())) {}

const MediaFile& VideoClip::file() const {
    RequireAlive();
    return m_File;
}

} // namespace Engine
