#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/video/VideoDisplay.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {
class Tween;
}

/// Plays a video by name inside a screen. It shows the shared media player on a display of its own, unless its
/// template gives it a `videoPlayer`: then it uses that, behind the interface camera or in `rawImage`.
/// Enabling and disabling it do nothing before XVideoManager::Initialize.
class XVideoPlayer : public Engine::UiBehaviour {
public:
    enum class PathType {
        /// A file in the packaged data folder.
        StreamingAssetsFolder,
        /// Not available.
        PersistentDataFolder,
        /// The asset NAME.bytes for "NAME.mp4", which is written out to a cache file.
        AssetBundle,
    };
    enum class SizeMode { FullScreen, WindowSize };

    /// A listener's failure is logged.
    Engine::Event<void()> onReady;
    Engine::Event<void()> onFinish;
    Engine::Event<void()> onError;

    /// These three count from the next change of `fileName`, or the next enabling.
    STORED bool isLoop = false;
    STORED bool isAutoPlay = true;
    STORED PathType pathType = PathType::StreamingAssetsFolder;

    Ref<Engine::VideoDisplay> displayUI;
    STORED Ref<Engine::VideoPlayer> videoPlayer;
    STORED Ref<Engine::RawImage> rawImage;
    STORED Engine::RenderTextureFormat renderTextureFormat = Engine::RenderTextureFormat::RGB565;

    /// Whether the picture fades out at a change of video, and in once one from an archive is there.
    STORED bool isFade = false;
    /// The seconds that fading out, and fading in, take.
    STORED float floatClearColorChangeSpeed = 0;
    STORED float floatBackColorChangeSpeed = 2;

    /// Another name replaces the video, and the empty one closes it.
    const std::string& fileName() const { return m_FilePath; }
    void set_fileName(const std::string& name);

    void PlayerPlay();
    void PlayerPause();
    void SetVolume(float volume = 1);
    void SetSizeMode(SizeMode mode = SizeMode::FullScreen);

    void RefreshFade(bool isClear);
    void FadeToClear();
    /// Despite the name it fades the picture in, and whatever `isFade` says.
    void FadeToBlack();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpVideoPlayer();
    Ref<Engine::MediaPlayer> DisplayedPlayer() const;
    void RenderIntoRawImage();
    void Fade(Ref<Engine::Tween>& tween, Engine::Color color, float seconds);

    void RefreshSource();
    void Open(Engine::MediaPlayer::Location location, const std::string& path);
    void CloseLastVideo();
    Engine::Routine LoadFromArchive(std::string name);
    void ReportMissing(const std::string& assetName);

    void OnMediaEvent(Ref<Engine::MediaPlayer> player, Engine::MediaPlayer::EventType type,
                      Engine::MediaPlayer::ErrorCode error);
    void OnVideoReady(Ref<Engine::VideoPlayer> player);
    void OnVideoEnd(Ref<Engine::VideoPlayer> player);
    void OnVideoError(Ref<Engine::VideoPlayer> player, std::string message);

    STORED SCRIPT_NAME("fileName") std::string m_FilePath;
    std::string m_LastFileName;
    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<Engine::Tween> m_FadeClearTween;
    Ref<Engine::Tween> m_FadeBackTween;
    Engine::RoutineHandle m_Loading;
};
