#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

class Texture;
class VideoStream;

/// Plays a video file, with its sound, for any number of VideoDisplays. It stands still while it is disabled, and its
/// events are raised from its update, never inside a call.
class MediaPlayer : public Behaviour {
public:
    /// What a relative path starts from.
    enum class Location { DataFolder, PersistentFolder };
    /// A looping video never finishes.
    enum class EventType { FirstFrameReady, FinishedPlaying, Error };
    enum class ErrorCode { None, LoadFailed, DecodeFailed };

    MediaPlayer();
    ~MediaPlayer() override;

    STORED bool loop = false;
    STORED float volume = 1;
    /// An error closes the video, and its reason is logged as a warning.
    Event<void(Ref<MediaPlayer> player, EventType type, ErrorCode error)> onEvent;

    /// In place of the open video. Without `autoPlay` it waits at its first picture.
    void Open(Location location, const std::string& path, bool autoPlay = true);
    void Close();
    void Play() { m_WantsPlay = true; }
    void Pause() { m_WantsPlay = false; }

    bool isPlaying() const { return m_WantsPlay && texture() != nullptr; }
    /// The current picture, or none.
    Ref<Texture> texture() const;

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { Close(); }

private:
    std::string m_Path;
    std::unique_ptr<VideoStream> m_Stream;
    bool m_WantsPlay = false;
};

} // namespace Engine
