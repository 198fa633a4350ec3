/*
 * Opening a video merely notes its path and whether to play; the update then creates the stream,
 * advances it and turns its news into events.
 */
#include "engine/video/MediaPlayer.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/video/VideoStream.h"

namespace Engine {

// Both are defined here, where VideoStream is a complete type, as the unique_ptr to it requires.
MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::Open(Location location, const std::string& path, bool autoPlay) {
    Close();
    const std::string root = location == Location::DataFolder ? Folders::data() : Folders::persistent();
    m_Path = path.starts_with('/') ? path : Paths::Join(root, path);
    m_WantsPlay = autoPlay;
}

void MediaPlayer::Close() {
    m_Path.clear();
    m_Stream.reset();
    m_WantsPlay = false;
}

Ref<Texture> MediaPlayer::texture() const {
    return m_Stream ? m_Stream->texture() : nullptr;
}

void MediaPlayer::OnUpdate() {
    if (m_Path.empty()) return;
    VideoStream::News news;
    try {
        if (!m_Stream) m_Stream = std::make_unique<VideoStream>(MediaFile{m_Path, MediaFormat::Mp4});
        news = m_Stream->Advance({.isPlaying = m_WantsPlay, .loops = loop, .volume = volume});
    } catch (const Error& failure) {
        // Chosen before Close drops the stream: without a stream its creation failed, otherwise
        // advancing it did.
        const ErrorCode code = m_Stream ? ErrorCode::DecodeFailed : ErrorCode::LoadFailed;
        Log::Warning(failure.what());
        // Closed before the event, so that a handler can open another video.
        Close();
        return onEvent(this, EventType::Error, code);
    }
    const bool hasFinished = news.reachedEnd && !loop;
    // Cleared before the events are raised, so that a handler's call to Play is not undone.
    if (hasFinished) m_WantsPlay = false;
    if (news.isFirstPicture) onEvent(this, EventType::FirstFrameReady, ErrorCode::None);
    if (hasFinished) onEvent(this, EventType::FinishedPlaying, ErrorCode::None);
}

void MediaPlayer::OnDisable() {
    if (m_Stream) m_Stream->Silence();
}

} // namespace Engine
