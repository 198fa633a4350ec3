/*
 * Borrows the shared backdrop from the manager, sets it up for one screen and puts it away again.
 * GetMirrorScence either shows the scene at once or leaves a callback that does so after the load;
 * Show resets the scroll state, runs the optional setups and only then hands the scene over.
 * OnLateUpdate then advances the scroll point and carries out a requested put-away, in both cases
 * only for the video kind of backdrop.
 */
#include "ui/controls/XFakeSceneLoader.h"

#include "core/EngineExtension.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/video/VideoDisplay.h"
#include "media/video/XVideoPlayer.h"
#include "render/camera/CameraOverrides.h"
#include "ui/controls/XFakeManager.h"

#include <cmath>

using namespace Engine;

namespace {

constexpr const char* kVideoPath = "GameObject/Canvas/Video";
constexpr const char* kVideoFile = "ui_xl02.mp4";
constexpr const char* kCameraName = "Camera";
constexpr float kNoStop = 9999;
constexpr float kRefreshReach = 5;

} // namespace

void XFakeSceneLoader::GetMirrorScence(Callback<void(Ref<SceneObject> scene)> complete) {
    // Must come before the request: the manager discards loads that end while this flag is set.
    XFakeManager::set_isGuanbi(false);
    const Ref<XFakeManager> manager = XFakeManager::Instance();
    // A scene left by another screen is given up here, so the check for an existing scene below
    // can only find the one wanted.
    if (manager->FakeSceneName() != m_AssetName) {
        manager->UnloadFakeScene();
        manager->set_FakeSceneName(m_AssetName);
    }
    if (manager->FakeScene) return Show(complete);
    // The manager outlives screens: the show step must not outlive this one.
    const WeakRef<XFakeSceneLoader> self(this);
    // Set before the load is requested, since the manager calls it on completion. It holds one
    // callback, so a later request by another screen replaces this one.
    manager->onCompleteFun = [self, complete] {
        if (const Ref<XFakeSceneLoader> loader = self.Lock(); loader) loader->Show(complete);
    };
    manager->CreateFakeScene(m_AssetName);
}

void XFakeSceneLoader::Show(const Callback<void(Ref<SceneObject> scene)>& complete) {
    PointX = 0;
    StopPointX = kNoStop;
    m_IsRefreh = false;
    m_Scene = XFakeManager::Instance()->FakeScene;
    // Without a scene `complete` is not called.
    if (!m_Scene) return;
    m_Scene->SetActive(true);
    if (m_IsXiuLian) LoadXiuLianScene();
    if (m_IsTianQi) LoadIsTianQi();
    complete(m_Scene);
}

void XFakeSceneLoader::LoadXiuLianScene() {
    if (!m_Scene) return;
    const Ref<Transform> video = m_Scene->transform()->Find(kVideoPath);
    if (!video) return;
    m_XVieoPlayer = EngineExtension::TryGetComponent<XVideoPlayer>(video);
    m_XVieoPlayer->isLoop = true;
    m_XVieoPlayer->set_fileName(kVideoFile);
    // The display assigned to the player takes precedence over the one on the video object.
    m_VideoDisplay = m_XVieoPlayer->displayUI ? m_XVieoPlayer->displayUI : video->GetComponent<VideoDisplay>();
    if (m_VideoDisplay) {
        m_VideoDisplay->defaultTexture = defaultTexture;
        m_VideoDisplay->noDefaultDisplay = false;
    }
    // The backdrop starts scrolling without StartMoveX, provided that `isMoveScence` is set.
    m_IsMove = true;
}

void XFakeSceneLoader::LoadIsTianQi() {
    const Ref<Transform> child = m_Scene ? m_Scene->transform()->Find(kCameraName) : nullptr;
    m_Camera = child ? child->GetComponent<Camera>() : nullptr;
    if (m_Camera) m_Camera->GetOrAddComponent<CameraFakeEnvControll>();
}

// The scene is only hidden and the manager keeps it, so the next screen that asks for the same
// name gets it without a load.
void XFakeSceneLoader::PushMirrorScence() {
    m_IsMove = false;
    m_XVieoPlayer = nullptr;
    m_VideoDisplay = nullptr;
    isDestroy = true;
    XFakeManager::set_isGuanbi(true);
    if (m_Scene) m_Scene->SetActive(false);
}

void XFakeSceneLoader::OnLateUpdate() {
    // Even frames only, and only with `m_IsXiuLian`; on other backdrops setting `isDestroy` has no
    // effect here and PushMirrorScence must be called directly.
    if (Time::frameCount() % 2 != 0 || !m_IsXiuLian) return;
    if (isMoveScence && m_IsMove && !isDestroy) UpdatePos();
    if (isDestroy && m_Scene) {
        PushMirrorScence();
        // Cleared after the call, because PushMirrorScence sets the flag itself; otherwise the
        // scene would be put away again at every step.
        isDestroy = false;
    }
}

void XFakeSceneLoader::UpdatePos() {
    PointX += Speed * Time::deltaTime();
    // With a length of 1000, a step of 1.2 from 999.4 wraps to 0.6. A length of zero or less turns
    // wrapping off.
    if (Length > 0) PointX = std::fmod(PointX, Length);
    // The distance is not measured across the wrap: with a refresh point of 2, a scroll point of
    // 999 is 997 away. For a refresh point of 100, 95 is still too far and 95.5 raises the event.
    if (std::abs(PointX - StopRefreshX) >= kRefreshReach || m_IsRefreh) return;
    onRefreshEvent(PointX);
    m_IsRefreh = true;
}

// Scrolling goes on from the present point; only the refresh event is armed again.
void XFakeSceneLoader::StartMoveX(float StopPos, float RefreshPos) {
    StopPointX = StopPos;
    StopRefreshX = RefreshPos;
    m_IsMove = true;
    m_IsRefreh = false;
    if (m_XVieoPlayer) m_XVieoPlayer->PlayerPlay();
}

void XFakeSceneLoader::SetSceneMove(bool isMove) {
    m_IsMove = isMove;
    if (!m_XVieoPlayer) return;
    if (isMove)
        m_XVieoPlayer->PlayerPlay();
    else
        m_XVieoPlayer->PlayerPause();
}

// Calls must alternate with LightRevert: a second one in a row would save the black as the colour
// to restore.
void XFakeSceneLoader::LightDown() {
    m_AmbientLight = RenderSettings::ambientLight();
    RenderSettings::set_ambientLight(Color(0, 0, 0, 0));
}

void XFakeSceneLoader::LightRevert() {
    RenderSettings::set_ambientLight(m_AmbientLight);
}

void XFakeSceneLoader::OnDestroy() {
    onRefreshEvent = nullptr;
    onMoveStateEvent = nullptr;
}
