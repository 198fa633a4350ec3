#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/video/MediaPlayer.h"
#include "engine/video/VideoFit.h"

namespace Engine {

/// Shows a media player's picture in the interface.
class VideoDisplay : public Graphic {
public:
    STORED Ref<MediaPlayer> mediaPlayer;
    STORED VideoFit fit = VideoFit::Inside;
    /// Shown while there is no picture, unless `noDefaultDisplay` is set.
    STORED Ref<Texture> defaultTexture;
    STORED bool noDefaultDisplay = true;

    Ref<Texture> mainTexture() const override { return m_Shown; }

protected:
    void OnLateUpdate() override;
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    Ref<Texture> m_Shown;
    VideoFit m_ShownFit = VideoFit::Inside;
};

} // namespace Engine
