#pragma once

#include "engine/ui/graphics/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace AssetManagement {
class AssetInternalLoader;
}

namespace XGUI {

/// Plays a video clip from the archives in a raw image, through a render texture of 1280 x 720. It needs its
/// `videoPlayer` and `rawImage` by the time it is created.
class XVideoHelper : public Engine::UiBehaviour {
public:
    STORED Ref<Engine::VideoPlayer> videoPlayer;
    STORED Ref<Engine::RawImage> rawImage;
    /// Loaded on creation, unless the player has a clip.
    STORED std::string assetName;

    Engine::Event<void()> videoCompleted;
    Engine::Event<void()> videoPrepared;
    /// Once for each LoadAsset, whatever came of it: inside the call for an empty name or one that the asset system
    /// refuses, else when the load ends.
    Engine::Event<void()> onComplete;
    Engine::Event<void()> onVideoError;

    Ref<AssetManagement::AssetInternalLoader> assetLoader() const { return m_AssetLoader; }

    void LoadAsset(const std::string& assetName);
    void Play() { videoPlayer->Play(); }
    void Stop() { videoPlayer->Stop(); }
    /// Takes the clip from the player and gives it back.
    void Release();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine Load(std::string name);
    void GiveClipBack();
    void OnPrepared(Ref<Engine::VideoPlayer>) { videoPrepared(); }
    void OnEnd(Ref<Engine::VideoPlayer>) { videoCompleted(); }
    void ErrorEventHandler(Ref<Engine::VideoPlayer> source, std::string message);

    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<AssetManagement::AssetInternalLoader> m_AssetLoader;
    /// The asset on which this component has a reference.
    Ref<Engine::Object> m_TakenAsset;
};

} // namespace XGUI
