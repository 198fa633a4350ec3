/*
 * Turns the wishes that Play, Prepare and Pause leave in two flags into an open stream, once per
 * update. OnUpdate opens the source when it can, advances the stream, presents its picture and
 * only then raises events, so listeners see the finished state. A picture reaches a render texture
 * by the blit in Present, or a camera through Submit when its view is drawn. Both share one
 * material, so FitTo sets the coverage anew just before each use.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/content/BuiltinResources.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/video/VideoStream.h"

namespace Engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool IsRemote(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::set_source(VideoSource source) {
    if (source != m_Source) ChangeSource(source);
}

void VideoPlayer::set_clip(const Ref<VideoClip>& clip) {
    m_Clip = clip;
    ChangeSource(VideoSource::Clip);
}

void VideoPlayer::set_url(std::string url) {
    m_Url = std::move(url);
    ChangeSource(VideoSource::Url);
}

void VideoPlayer::ChangeSource(VideoSource source) {
    m_Source = source;
    // Close leaves both wishes standing, so a player that is playing goes on with the new video
    // even when playOnEnable is false.
    Close();
    if (playOnEnable) Play();
}

Ref<Texture> VideoPlayer::texture() const {
    return m_Stream ? m_Stream->texture() : nullptr;
}

float VideoPlayer::time() const {
    return m_Stream ? float(m_Stream->time()) : 0;
}

void VideoPlayer::Stop() {
    m_WantsOpen = m_WantsPlay = false;
    Close();
}

void VideoPlayer::Close() {
    m_Download = nullptr;
    m_Stream.reset();
    m_Material = nullptr;
}

void VideoPlayer::OnEnable() {
    StartDrawing();
    if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() {
    StopDrawing();
    Stop();
}

void VideoPlayer::OnUpdate() {
    VideoStream::News news;
    try {
        // Open runs again on each update until there is a stream, so a missing clip, an empty path
        // or an unfinished download just waits.
        if (m_WantsOpen && !m_Stream) Open();
        if (!m_Stream) return;
        news = m_Stream->Advance({m_WantsPlay, isLooping, skipOnDrop, volume});
    } catch (const Error& failure) {
        return ReportFailure(failure.what());
    }
    Present(news.isNewPicture);
    // Cleared before onEnd is raised, so that a Play() from a listener holds and starts the video
    // again.
    if (news.reachedEnd && !isLooping) m_WantsPlay = false;
    if (news.isFirstPicture) onPrepared(this);
    if (news.isFirstPicture) onFirstFrame(this);
    if (news.reachedEnd) onEnd(this);
}

void VideoPlayer::Open() {
    if (m_Source == VideoSource::Clip) {
        if (m_Clip) m_Stream = std::make_unique<VideoStream>(m_Clip->file());
    } else if (!IsRemote(m_Url)) {
        const std::string path = m_Url.substr(m_Url.starts_with(kFileScheme) ? kFileScheme.size() : 0);
        if (!path.empty()) m_Stream = std::make_unique<VideoStream>(MediaFile{path, MediaFormat::Mp4});
    } else if (!m_Download) {
        m_Download = HttpRequest::Get(m_Url);
        m_Download->Send();
    } else if (m_Download->isDone()) {
        // Taken out of the member first, so that an Open after a failure sends a fresh request
        // instead of finding this one done.
        const Ref<HttpRequest> download = std::exchange(m_Download, nullptr);
        if (!download->error().empty()) Fail("cannot fetch {}: {}", m_Url, download->error());
        m_Stream = std::make_unique<VideoStream>(
            MediaFile{m_Url, MediaFormat::Mp4, std::make_shared<const Bytes>(download->data())});
    }
}

void VideoPlayer::ReportFailure(const std::string& message) {
    // Stopped before the listener is told, so that it may call Play() to try again.
    Stop();
    if (!onError) Log::Error(message);
    onError(this, message);
}

void VideoPlayer::Present(bool isNewPicture) {
    if (!isPrepared()) return;
    if (!m_Material) {
        m_Material = New<Material>(BuiltinResources::Load<Shader>("Video.shader"));
        m_Quad = Mesh::Primitive(PrimitiveShape::Quad);
    }
    if (renderMode != VideoRenderMode::RenderTexture || !targetTexture) return;
    // A paused picture is not drawn again, but a newly assigned target gets it at once.
    if (!isNewPicture && m_FilledTarget == targetTexture) return;
    FitTo(targetTexture->width(), targetTexture->height());
    Graphics::Blit(texture(), targetTexture, m_Material);
    m_FilledTarget = targetTexture;
}

void VideoPlayer::FitTo(int width, int height) {
    const Ref<Texture> picture = texture();
    const Vector2 coverage =
        Coverage(fit, {float(picture->width()), float(picture->height())}, {float(width), float(height)});
    m_Material->SetVector("_Coverage", Vector4(coverage.x, coverage.y, 0, 0));
}

void VideoPlayer::Submit(const RenderView& view, DrawList& list) {
    if (renderMode != VideoRenderMode::CameraFarPlane || targetCamera != view.camera || !m_Material || !texture())
        return;
    FitTo(view.camera->pixelWidth(), view.camera->pixelHeight());
    list.Add({.geometry = &m_Quad->geometry(), .material = m_Material.get(), .mainTexture = texture().get()});
}

} // namespace Engine
