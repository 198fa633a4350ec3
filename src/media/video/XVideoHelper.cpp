/*
 * Plays a video clip into a temporary render texture that a raw image shows. OnCreate connects the
 * three, and LoadAsset starts a routine that waits for the asset and swaps the clip. assetName
 * holds the latest request, by which a routine sees whether it is out of date. Each way through a
 * load ends in onComplete, whether or not a clip was set.
 */
#include "media/video/XVideoHelper.h"

#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/render/Graphics.h"

using namespace Engine;
using namespace AssetManagement;

namespace XGUI {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDepthBits = 16;

} // namespace

void XVideoHelper::OnCreate() {
    UiBehaviour::OnCreate();
    m_RenderTexture = RenderTexture::GetTemporary(kWidth, kHeight, kDepthBits);
    m_RenderTexture->set_name("XVideoHelper1");
    // A temporary texture may still hold an earlier picture.
    Graphics::Clear(m_RenderTexture, Color::clear());
    videoPlayer->targetTexture = m_RenderTexture;
    rawImage->set_texture(m_RenderTexture);

    videoPlayer->onPrepared.Add(this, &XVideoHelper::OnPrepared);
    videoPlayer->onEnd.Add(this, &XVideoHelper::OnEnd);
    videoPlayer->onError.Add(this, &XVideoHelper::ErrorEventHandler);
    videoPlayer->skipOnDrop = true;
    videoPlayer->Prepare();
    // A clip already set on the player wins over the asset name.
    if (!assetName.empty() && !videoPlayer->clip()) LoadAsset(assetName);
    XLogger::DEBUG_Format("XVideoHelper   视频加载！！！！");
}

void XVideoHelper::OnDestroy() {
    Release();
    if (m_RenderTexture) m_RenderTexture->Destroy();
}

void XVideoHelper::LoadAsset(const std::string& name) {
    assetName = name;
    if (!name.empty()) {
        StartRoutine(Load(name));
        return;
    }
    XLogger::DEBUG_Format("asset is null {0}", name);
    onComplete();
}

// Takes the name by value, because the routine goes on after the caller's string may have changed
// or gone.
Routine XVideoHelper::Load(std::string name) {
    const Ref<AssetInternalLoader> loader = m_AssetLoader = AssetUtility::LoadAsset<VideoClip>(name);
    if (!loader) {
        XLogger::DEBUG_Format("asset is null {0}", name);
        co_return onComplete();
    }
    co_await loader;
    if (!loader->Error().empty()) {
        XLogger::DEBUG_Format("{0}", loader->Error());
        co_return onComplete();
    }
    // Another load, or a release, may have overtaken this one.
    if (name == assetName) {
        // If "b" is asked for while "a" loads, the routine for "a" skips this block and the clip
        // stays as it is.
        GiveClipBack();
        m_TakenAsset = loader->GetRawObject<Object>();
        videoPlayer->set_clip(m_TakenAsset.As<VideoClip>());
    }
    onComplete();
    XLogger::DEBUG_Format("VideoPlayer   加载完成！！！！！");
}

void XVideoHelper::Release() {
    GiveClipBack();
    // Load is only started with a name that is not empty, so clearing this keeps a running load
    // from setting its clip.
    assetName.clear();
    if (videoPlayer) videoPlayer->set_clip(nullptr);
}

void XVideoHelper::GiveClipBack() {
    // The member is emptied first, so a repeated release gives the asset back only once.
    const Ref<Object> taken = std::exchange(m_TakenAsset, nullptr);
    if (taken && AssetCache::ContainsRawObject(taken)) AssetUtility::DestroyAsset(taken);
}

void XVideoHelper::ErrorEventHandler(Ref<VideoPlayer> source, std::string message) {
    XLogger::ERROR_Format("VideoPlayerView::ErrorEventHandler:{0}", message);
    if (source != videoPlayer) return;
    onVideoError();
    XLogger::ERROR_Format("VideoPlayerView::ErrorEventHandler - message:{0}", message);
}

} // namespace XGUI
