#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Engine {
class Camera;
class Texture;
class VideoDisplay;
} // namespace Engine
class XVideoPlayer;

/// Shows a screen's fake scene, kept by `XFakeManager`: it activates it, drives its looping video and its scroll
/// point, and puts it away again.
class XFakeSceneLoader : public Engine::Behaviour {
public:
    STORED std::string m_AssetName;
    /// The scroll point advances.
    STORED bool isMoveScence = false;
    /// The fake scene is a video backdrop, whose display shows `defaultTexture` before the first frame.
    STORED bool m_IsXiuLian = false;
    STORED Ref<Engine::Texture> defaultTexture;
    /// The fake scene has a camera lit by its own weather.
    STORED bool m_IsTianQi = false;

    /// The scroll point, which wraps modulo `Length`, and where it raises `onRefreshEvent`.
    float PointX = 0;
    STORED float StopRefreshX = 0;
    /// Units per second. The point steps on every second frame by one frame's time, so it moves at half this speed.
    STORED float Speed = 0;
    STORED float Length = 1000;
    /// Put the scene away at the next step.
    bool isDestroy = false;
    /// Gets the scroll point once after each start, when it comes within 5 of `StopRefreshX`.
    Engine::Callback<void(float point)> onRefreshEvent;
    /// Scrolling and the video run.
    bool m_IsMove = false;
    bool m_IsRefreh = false;
    Ref<XVideoPlayer> m_XVieoPlayer;
    Ref<Engine::Camera> m_Camera;

    // Kept for the scripts; nothing here reads them.
    STORED bool isPool = false;
    float StopPointX = 0;
    STORED float skySpeed = 0;
    STORED float MovePos1 = -250;
    STORED float MovePos2 = 361;
    Engine::Callback<void()> onMoveStateEvent;

    /// Shows the fake scene, loading it first when the manager holds none or another, and then calls `complete` with
    /// it.
    void GetMirrorScence(Engine::Callback<void(Ref<Engine::SceneObject> scene)> complete);
    /// Puts the scene away, inactive.
    void PushMirrorScence();
    /// Plays "ui_xl02.mp4" for ever on the scene's "GameObject/Canvas/Video".
    void LoadXiuLianScene();
    /// Gives the scene's "Camera" its own environment colour.
    void LoadIsTianQi();
    void StartMoveX(float StopPos, float RefreshPos);
    void SetSceneMove(bool isMove);
    /// Blacks out the ambient light, keeping the old colour for LightRevert.
    void LightDown();
    void LightRevert();
    void UpdatePos();
    /// These three do nothing.
    void UpdateFadeScence() {}
    void LoadObjects() {}
    void MoveScence() {}

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Show(const Engine::Callback<void(Ref<Engine::SceneObject> scene)>& complete);

    Ref<Engine::SceneObject> m_Scene;
    Ref<Engine::VideoDisplay> m_VideoDisplay;
    Engine::Color m_AmbientLight;
};
