#pragma once

#include "engine/video/MediaPlayer.h"

class XVideoPlayer;

/// Owns the one media player that all XVideoPlayers share, and keeps it enabled while any of them is.
class XVideoManager : public Engine::Behaviour {
public:
    /// Makes the manager, which survives scene loads. Harmless when repeated.
    static void Initialize();
    /// None before Initialize.
    PROPERTY static Ref<XVideoManager> Instance();

    Ref<Engine::MediaPlayer> mediaPlayer() const { return m_MediaPlayer; }
    /// The name under which the open video was announced, or "".
    const std::string& curAssetName() const { return m_CurAssetName; }

    void AddVideoPlayer(const Ref<XVideoPlayer>& vp);
    void RemoveVideoPlayer(const Ref<XVideoPlayer>& vp);

    /// Announces the video that the caller opens on the media player.
    void PlayVideo(const std::string& assetName) { m_CurAssetName = assetName; }
    /// Does nothing when another video has been announced since.
    void CloseVideo(const std::string& assetName);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Ref<XVideoPlayer>> m_ActivedPlayers;
    Ref<Engine::MediaPlayer> m_MediaPlayer;
    std::string m_CurAssetName;
};
