/*
 * Turns a file name into a playing video on one of two backends: the shared media player, shown
 * through `displayUI`, or the component's own `videoPlayer`. Enabling and a new name both lead to
 * RefreshSource, which fades out, stops a pending load and then closes, opens or loads from an
 * archive. An archive video is first written to a cache file, whose path then goes to Open. The
 * events of both backends end in Raise, which calls the listeners.
 */
#include "media/video/XVideoPlayer.h"

#include "assets/AssetUtility.h"
#include "core/AssetDefine.h"
#include "core/CoreHooks.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Math.h"
#include "engine/content/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "media/video/XVideoManager.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

constexpr size_t kMd5Digits = 32;

// Accepts exactly 32 hexadecimal digits of either case, so no dot or path separator can get into
// the name of the cache file.
bool IsMd5(std::string_view text) {
    return text.size() == kMd5Digits && text.find_first_not_of("0123456789abcdefABCDEF") == text.npos;
}

// Catches only what derives from std::exception; anything else that a listener throws passes on to
// the caller.
void Raise(const Event<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("{0}", failure.what());
    }
}

} // namespace

void XVideoPlayer::OnCreate() {
    UiBehaviour::OnCreate();
    // With a `videoPlayer` no display is made, and the later tests of `displayUI` choose the
    // backend by that.
    if (videoPlayer) return SetUpVideoPlayer();
    displayUI = GetOrAddComponent<VideoDisplay>();
    displayUI->fit = VideoFit::Crop;
}

void XVideoPlayer::SetUpVideoPlayer() {
    videoPlayer->set_source(VideoSource::Url);
    videoPlayer->renderMode = VideoRenderMode::CameraFarPlane;
    // The hook may be unset, and the player then gets no camera.
    videoPlayer->targetCamera = CoreHooks::guiCamera ? CoreHooks::guiCamera() : nullptr;
    videoPlayer->fit = VideoFit::Horizontal;
    videoPlayer->onFirstFrame.Add(this, &XVideoPlayer::OnVideoReady);
    videoPlayer->onEnd.Add(this, &XVideoPlayer::OnVideoEnd);
    videoPlayer->onError.Add(this, &XVideoPlayer::OnVideoError);
    // A display on the template would otherwise stay enabled beside the player, and a set
    // `displayUI` would steer later calls to the shared media player.
    if (const Ref<VideoDisplay> display = GetComponent<VideoDisplay>()) display->set_enabled(false);
    displayUI = nullptr;
}

void XVideoPlayer::OnEnable() {
    const Ref<XVideoManager> manager = XVideoManager::Instance();
    if (!manager) return;
    if (displayUI) {
        manager->AddVideoPlayer(this);
        manager->mediaPlayer()->onEvent.Add(this, &XVideoPlayer::OnMediaEvent);
        displayUI->mediaPlayer = manager->mediaPlayer();
    } else if (videoPlayer) {
        videoPlayer->set_enabled(true);
    }
    // Comes after the listener and the display are attached, so that the events of a video opened
    // here reach them.
    RefreshSource();
}

void XVideoPlayer::OnDisable() {
    const Ref<XVideoManager> manager = XVideoManager::Instance();
    if (!manager) return;
    // Left running, the load would open a video on the shared player that nobody closes.
    m_Loading.Stop();
    if (displayUI != nullptr) {
        manager->CloseVideo(m_FilePath);
        displayUI->mediaPlayer = nullptr;
    } else if (videoPlayer) {
        videoPlayer->set_enabled(false);
    }
    manager->RemoveVideoPlayer(this);
    manager->mediaPlayer()->onEvent.Remove(this, &XVideoPlayer::OnMediaEvent);
}

void XVideoPlayer::OnDestroy() {
    if (m_RenderTexture) m_RenderTexture->Destroy();
}

void XVideoPlayer::set_fileName(const std::string& name) {
    if (name == m_FilePath) return;
    // The manager knows the open video by its old name. When "a.mp4" is replaced by "",
    // CloseLastVideo has to ask for "a.mp4", as `m_FilePath` is empty by then.
    m_LastFileName = std::exchange(m_FilePath, name);
    RefreshSource();
}

void XVideoPlayer::RefreshSource() {
    FadeToClear();
    if (displayUI && XVideoManager::Instance())
        XVideoManager::Instance()->mediaPlayer()->loop = isLoop;
    else if (videoPlayer)
        videoPlayer->isLooping = isLoop;
    // Without this, an older archive load could finish later and open its video over the new one.
    m_Loading.Stop();

    if (pathType == PathType::PersistentDataFolder)
        XLogger::DEBUG_Format("XVideoPlayer.RefreshSource: 暂未实现扩展目录加载");
    else if (m_FilePath.empty())
        CloseLastVideo();
    else if (pathType == PathType::AssetBundle)
        m_Loading = StartRoutine(LoadFromArchive(m_FilePath));
    else
        Open(MediaPlayer::Location::DataFolder, m_FilePath);
}

void XVideoPlayer::Open(MediaPlayer::Location location, const std::string& path) {
    const bool isCached = location == MediaPlayer::Location::PersistentFolder;
    // If both backends are set, a cached file goes to `videoPlayer` and a packaged one to the
    // shared media player.
    if (videoPlayer && (isCached || !displayUI)) {
        videoPlayer->set_enabled(true);
        videoPlayer->set_url(isCached ? path : Paths::Join(AssetDefine::streamingAssetsPath(), path));
        if (!isCached) return;
        // Removed first, so that several archive videos in a row leave one registration and not
        // one for each video.
        videoPlayer->onPrepared.Remove(this, &XVideoPlayer::OnVideoReady);
        videoPlayer->onPrepared.Add(this, &XVideoPlayer::OnVideoReady);
    } else if (const Ref<XVideoManager> manager = XVideoManager::Instance(); manager && displayUI) {
        // Announces the file name and not `path`, which may be a cache path, because CloseVideo is
        // later called with the file name.
        manager->PlayVideo(m_FilePath);
        manager->mediaPlayer()->Open(location, path, isAutoPlay);
    }
}

void XVideoPlayer::CloseLastVideo() {
    // Follows the choice in Open: an archive video runs on `videoPlayer` even when a display is
    // set.
    if (videoPlayer && (pathType == PathType::AssetBundle || !displayUI))
        videoPlayer->set_enabled(false);
    else if (displayUI && XVideoManager::Instance())
        XVideoManager::Instance()->CloseVideo(m_LastFileName);
}

// Takes the name by value, since `m_FilePath` may change while the routine waits. "intro.mp4" is
// looked up as "intro.bytes" and cached under its MD5 plus ".mp4", so changed content gets a file
// of its own and known content needs no load.
Routine XVideoPlayer::LoadFromArchive(std::string name) {
    const std::string assetName = Paths::Stem(name) + ".bytes";
    const std::string md5 = AssetUtility::GetAssetMD5(assetName);
    // The text comes from the server's file list, and is about to name a file.
    if (!md5.empty() && !IsMd5(md5)) co_return ReportMissing(assetName);
    const std::string cachePath = AssetDefine::TempVideoPath() + md5 + ".mp4";

    // Without an MD5 the cache file is named just ".mp4", which all such videos share, so it is
    // written anew each time.
    if (md5.empty() || !Files::Exists(cachePath)) {
        const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<TextAsset>(assetName);
        if (!loader) co_return ReportMissing(assetName);
        co_await loader;
        if (!loader->Error().empty()) co_return XLogger::ERROR_Format("{0}", loader->Error());
        const Ref<Object> raw = loader->GetRawObject<Object>();
        if (raw) AssetUtility::DestroyAsset(raw);
        const Ref<TextAsset> asset = raw.As<TextAsset>();
        // Covers a load that gave no object as well as an object of another type.
        if (!asset) co_return Raise(onError);
        Files::WriteBytes(cachePath, asset->bytes());
    }
    if (isFade) FadeToBlack();
    Open(MediaPlayer::Location::PersistentFolder, cachePath);
}

void XVideoPlayer::ReportMissing(const std::string& assetName) {
    XLogger::ERROR_Format("asset is null {0}", assetName);
    Raise(onError);
}

// Null while the component is disabled, because OnDisable takes the player from the display. The
// controls below then turn to `videoPlayer`, or do nothing without one.
Ref<MediaPlayer> XVideoPlayer::DisplayedPlayer() const {
    return displayUI ? displayUI->mediaPlayer : nullptr;
}

void XVideoPlayer::PlayerPlay() {
    if (DisplayedPlayer())
        DisplayedPlayer()->Play();
    else if (videoPlayer)
        videoPlayer->Play();
}

void XVideoPlayer::PlayerPause() {
    if (DisplayedPlayer())
        DisplayedPlayer()->Pause();
    else if (videoPlayer)
        videoPlayer->Pause();
}

void XVideoPlayer::SetVolume(float volume) {
    if (DisplayedPlayer())
        DisplayedPlayer()->volume = volume;
    else if (videoPlayer)
        videoPlayer->volume = volume;
}

void XVideoPlayer::SetSizeMode(SizeMode mode) {
    const bool isWindow = mode == SizeMode::WindowSize;
    if (DisplayedPlayer()) {
        displayUI->fit = isWindow ? VideoFit::Stretch : VideoFit::Crop;
        if (rawImage) rawImage->sceneObject()->SetActive(false);
    }
    if (!videoPlayer) return;
    videoPlayer->renderMode = isWindow ? VideoRenderMode::RenderTexture : VideoRenderMode::CameraFarPlane;
    // The texture is made once, with the size that the image has at the first switch to
    // WindowSize. Later switches use it again, even if the image has been resized.
    if (isWindow && !m_RenderTexture && rawImage) RenderIntoRawImage();
}

void XVideoPlayer::RenderIntoRawImage() {
    rawImage->sceneObject()->SetActive(true);
    const Rect area = rawImage->transform()->rect();
    // An image without an area would ask for an empty texture, so each side is raised to at least
    // 1: 0 x 0 becomes 1 x 1.
    m_RenderTexture = RenderTexture::GetTemporary(std::max(Math::ToInt(area.width), 1),
                                                  std::max(Math::ToInt(area.height), 1), 0, renderTextureFormat);
    rawImage->set_texture(m_RenderTexture);
    videoPlayer->targetTexture = m_RenderTexture;
    videoPlayer->fit = VideoFit::Stretch;
}

void XVideoPlayer::RefreshFade(bool isClear) {
    if (isFade) isClear ? FadeToClear() : FadeToBlack();
}

void XVideoPlayer::FadeToClear() {
    if (isFade) Fade(m_FadeClearTween, Color::clear(), floatClearColorChangeSpeed);
}

void XVideoPlayer::FadeToBlack() {
    Fade(m_FadeBackTween, Color::white(), floatBackColorChangeSpeed);
}

// `tween` is the caller's field for one direction of fading, so a repeated fade replaces its own
// predecessor. The display is tinted if there is one, else `rawImage`, provided that a
// `videoPlayer` draws into it; with no picture nothing happens.
void XVideoPlayer::Fade(Ref<Tween>& tween, Color color, float seconds) {
    const Ref<Graphic> picture = displayUI ? Ref<Graphic>(displayUI) : videoPlayer ? Ref<Graphic>(rawImage) : nullptr;
    if (!picture) return;
    if (tween) tween->Kill();
    tween = TweenShortcuts::TweenColor(*picture, color, seconds);
}

// Each enabled component with a display listens to the shared player, so an event is not limited
// to the one that opened the video. The error is tested apart from the type, so a single event can
// raise both onFinish and onError.
void XVideoPlayer::OnMediaEvent(Ref<MediaPlayer>, MediaPlayer::EventType type, MediaPlayer::ErrorCode error) {
    if (type == MediaPlayer::EventType::FinishedPlaying) Raise(onFinish);
    if (type == MediaPlayer::EventType::FirstFrameReady) Raise(onReady);
    if (error != MediaPlayer::ErrorCode::None) Raise(onError);
}

void XVideoPlayer::OnVideoReady(Ref<VideoPlayer>) {
    Raise(onReady);
}

void XVideoPlayer::OnVideoEnd(Ref<VideoPlayer>) {
    Raise(onFinish);
}

void XVideoPlayer::OnVideoError(Ref<VideoPlayer>, std::string message) {
    // An error for which nobody listens is not logged either.
    if (!onError) return;
    XLogger::ERROR_Format("XVideoPlayer::videoplayer. err = {0}", message);
    Raise(onError);
}
