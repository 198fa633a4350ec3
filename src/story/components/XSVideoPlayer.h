#pragma once

#include "engine/base/Vector2.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/video/VideoPlayer.h"

/// Plays the packaged video "Video/NAME.mp4" of the data folder into a raw image, through a texture of its own.
class XSVideoPlayer : public Engine::Behaviour {
public:
    STORED Ref<Engine::RawImage> rawImage;
    /// For each side of the image that is below 1.
    STORED Engine::Vector2 rtSize{1280, 720};
    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<Engine::VideoPlayer> m_VideoPlayer;
    /// The video's name, without folder or extension.
    STORED std::string assetName;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void CreateRT();
    void Play();
};
