#pragma once

#include "ui/controls/X3DBackGround.h"

namespace XGUI {

/// A feature backdrop: the camera flies in along a fixed path, then orbits the scene's "avatar_pos" under drags.
/// A click reports the transform it hits.
class XGlintorbBackGround : public X3DBackGround {
public:
    /// The rig's local position and Euler angles at the start and at the end of the fly-in.
    STORED Engine::Vector3 startLocalPosition = {11.47f, 0, 0};
    STORED Engine::Vector3 endLocalPosition;
    STORED Engine::Vector3 startRoate;
    STORED Engine::Vector3 endRotate = {0, -33, 0};
    /// What SetCameraPos gives the rig's camera.
    STORED Engine::Vector3 CarmerLocalPosition = {68, -16, -204};
    /// In seconds.
    STORED float animTime = 5;
    /// Whether the rig follows "avatar_pos" after the fly-in.
    STORED bool followTarget = true;
    Engine::Callback<void(Ref<Engine::Transform> hit)> onClick;
    /// The rig's "Pivot/Camera".
    Ref<Engine::Transform> camera;

    XGlintorbBackGround() : X3DBackGround("ui_serelumabeijing.prefab", "XGlintorbRenderer", 1.1f, "avatar_pos") {}

    void open() { OpenScene(); }
    void close() { CloseScene(); }
    void checkGlintorbRenderer() { MakeRoot(); }
    void init_scene();
    void create_camera();
    void init_scamera();
    void rotate_camera(bool res) { SetOrbit(res); }
    void SetCameraPos();
    /// Turns the rig: a fifth of the pixels across in yaw, an eighth of those up in pitch.
    void OnDrag(Ref<Engine::PointerEvent> eventData);
    void RayCast(Ref<Engine::PointerEvent> eventData);

protected:
    void SetUpScene() override { init_scene(); }
    void ListenToTouches() override;
    void OnDestroy() override;

private:
    void EndFlyIn();
};

} // namespace XGUI
