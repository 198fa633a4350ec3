#pragma once

#include "engine/render/DrawSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoFit.h"

namespace Engine {

class Camera;
class HttpRequest;
class Material;
class Mesh;
class RenderTexture;
class Texture;
class VideoStream;

enum class VideoSource { Clip, Url };
enum class VideoRenderMode {
    RenderTexture,
    /// Behind everything that the target camera draws.
    CameraFarPlane,
};

/// Plays a clip or an address, with its sound, into a render texture or behind a camera's picture. Its events are
/// raised from its update, never inside a call. Disabling it stops it.
class VideoPlayer : public Behaviour, private DrawSource {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// Plays when it is enabled, and when it is given another video.
    STORED bool playOnEnable = true;
    STORED bool isLooping = false;
    /// Whether late pictures are left out to keep up with the sound.
    STORED bool skipOnDrop = true;
    STORED float volume = 1;
    STORED VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    STORED VideoFit fit = VideoFit::Stretch;
    STORED Ref<RenderTexture> targetTexture;
    STORED Ref<Camera> targetCamera;

    /// The video is open; then its first picture is there.
    Event<void(Ref<VideoPlayer> player)> onPrepared;
    Event<void(Ref<VideoPlayer> player)> onFirstFrame;
    /// Also at the end of each loop.
    Event<void(Ref<VideoPlayer> player)> onEnd;
    /// The player has stopped. Without a listener the message is logged.
    Event<void(Ref<VideoPlayer> player, std::string message)> onError;

    /// Writing a clip or an address also makes it the source.
    VideoSource source() const { return m_Source; }
    void set_source(VideoSource source);
    Ref<VideoClip> clip() const { return m_Clip; }
    void set_clip(const Ref<VideoClip>& clip);
    /// A path, or an http(s) address whose file is fetched whole before it plays.
    const std::string& url() const { return m_Url; }
    void set_url(std::string url);

    bool isPrepared() const { return texture() != nullptr; }
    bool isPlaying() const { return m_WantsPlay && isPrepared(); }
    /// The current picture; none until it is prepared.
    Ref<Texture> texture() const;
    float time() const;

    /// Opens the video, now or once there is one, without playing it.
    void Prepare() { m_WantsOpen = true; }
    void Play() { m_WantsOpen = m_WantsPlay = true; }
    void Pause() { m_WantsPlay = false; }
    /// Closes the video; the next play starts from its beginning.
    void Stop();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Submit(const RenderView& view, DrawList& list) override;

    void ChangeSource(VideoSource source);
    void Close();
    void Open();
    void Present(bool isNewPicture);
    void FitTo(int width, int height);
    void ReportFailure(const std::string& message);

    STORED SCRIPT_NAME("source") VideoSource m_Source = VideoSource::Clip;
    STORED SCRIPT_NAME("clip") Ref<VideoClip> m_Clip;
    STORED SCRIPT_NAME("url") std::string m_Url;
    bool m_WantsOpen = false;
    bool m_WantsPlay = false;
    Ref<HttpRequest> m_Download;
    std::unique_ptr<VideoStream> m_Stream;
    Ref<Material> m_Material;
    Ref<Mesh> m_Quad;
    WeakRef<RenderTexture> m_FilledTarget;
};

} // namespace Engine
