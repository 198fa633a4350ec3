/*
 * Creates a render texture, hands it to both the video player and the raw image, and starts the
 * file that the asset name selects. All of it depends on a player component on the same object;
 * without one, creation stops before a texture is made. Destruction unhooks the texture from both
 * users before destroying it.
 */
#include "story/components/XSVideoPlayer.h"

#include "core/AssetDefine.h"
#include "engine/base/Log.h"

#include <filesystem>

using namespace Engine;

namespace {

/// A name from story content must stay a name: no folders, no way out of the video folder.
bool IsPlainName(const std::string& name) {
    // The root name test covers a Windows drive prefix such as "C:clip", which holds neither a
    // slash nor two dots.
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos &&
           !std::filesystem::path(name).has_root_name();
}

} // namespace

void XSVideoPlayer::OnCreate() {
    m_VideoPlayer = GetComponent<VideoPlayer>();
    if (!m_VideoPlayer) return;
    CreateRT();
    m_VideoPlayer->set_source(VideoSource::Url);
    m_VideoPlayer->renderMode = VideoRenderMode::RenderTexture;
    m_VideoPlayer->targetTexture = m_RenderTexture;
    Play();
}

void XSVideoPlayer::CreateRT() {
    const Rect area = rawImage ? rawImage->transform()->rect() : Rect();
    // Each side is chosen alone: an area of 640 by 0 gives a 640 by 720 texture with the default
    // size.
    const int width = static_cast<int>(area.width >= 1 ? area.width : rtSize.x);
    const int height = static_cast<int>(area.height >= 1 ? area.height : rtSize.y);
    m_RenderTexture = New<RenderTexture>(width, height, 0, RenderTextureFormat::RGB565);
    m_RenderTexture->set_name("XSVideoPlayer.CreateRT");
    if (rawImage) rawImage->set_texture(m_RenderTexture);
    m_VideoPlayer->targetTexture = m_RenderTexture;
}

void XSVideoPlayer::Play() {
    if (assetName.empty()) return;
    if (!IsPlainName(assetName)) {
        Log::Warning("XSVideoPlayer on {0}: the video name \"{1}\" is not a plain name, so nothing plays", name(),
                     assetName);
        return;
    }
    const std::filesystem::path file = std::filesystem::path(AssetManagement::AssetDefine::streamingAssetsPath()) /
                                       fmt::format("Video/{0}.mp4", assetName);
    m_VideoPlayer->set_url(file.string());
    m_VideoPlayer->Play();
}

void XSVideoPlayer::OnDestroy() {
    if (m_VideoPlayer) m_VideoPlayer->targetTexture = nullptr;
    if (rawImage) rawImage->set_texture(nullptr);
    if (m_RenderTexture) m_RenderTexture->Destroy();
}
