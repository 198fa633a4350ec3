/*
 * Keeps the single media player that the game's video players share, and has it enabled only as
 * the list of registered players requires. The name announced by the latest caller decides whether
 * a later request to close still concerns the open video.
 */
#include "media/video/XVideoManager.h"

#include "engine/scene/Frame.h"
#include "media/video/XVideoPlayer.h"

using namespace Engine;

namespace {

GameStatic<Ref<XVideoManager>> s_Instance;

} // namespace

void XVideoManager::Initialize() {
    if (Instance()) return;
    const Ref<SceneObject> object = SceneObject::Create("VideoManager");
    object->KeepAcrossScenes();
    *s_Instance = object->AddComponent<XVideoManager>();
}

Ref<XVideoManager> XVideoManager::Instance() {
    return *s_Instance;
}

void XVideoManager::OnCreate() {
    const Ref<SceneObject> child = SceneObject::Create("MediaPlayer");
    child->transform()->SetParent(transform());
    m_MediaPlayer = child->AddComponent<MediaPlayer>();
}

void XVideoManager::OnDestroy() {
    m_ActivedPlayers.clear();
}

void XVideoManager::AddVideoPlayer(const Ref<XVideoPlayer>& vp) {
    // A player enabled twice is held once, so that one removal is enough to take it out.
    if (IsDestroyed() || std::ranges::count(m_ActivedPlayers, vp) > 0) return;
    m_ActivedPlayers.push_back(vp);
    m_MediaPlayer->set_enabled(true);
}

void XVideoManager::RemoveVideoPlayer(const Ref<XVideoPlayer>& vp) {
    // Removing a player that is not in the list leaves the media player as it is.
    if (std::erase(m_ActivedPlayers, vp) > 0 && m_ActivedPlayers.empty()) m_MediaPlayer->set_enabled(false);
}

void XVideoManager::CloseVideo(const std::string& assetName) {
    if (assetName != m_CurAssetName) return;
    m_MediaPlayer->Close();
    m_CurAssetName.clear();
}
