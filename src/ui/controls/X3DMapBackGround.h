#pragma once

#include "ui/controls/X3DBackGround.h"

#include <vector>

namespace Engine {
class Camera;
}

namespace XGUI {

/// The world-map backdrop: the camera pans over the map within rubber-band limits and with inertia, anchors in the
/// scene carry the head-up displays of map points, and the backdrop's camera draws the displays of slot 2.
class X3DMapBackGround : public X3DBackGround {
public:
    /// The world's head-up displays, which the world sets while the library loads. Without it they do nothing.
    struct HOST_ONLY WorldHooks {
        static inline void (*setCamera)(const Ref<Engine::Camera>& camera, int slot) = nullptr;
        static inline void (*deleteCamera)(int slot) = nullptr;
        static inline void (*setSceneTarget)(int uid, int type, const Ref<Engine::Transform>& target) = nullptr;
    };
    /// The camera slot of the head-up displays that the map lends its camera.
    static constexpr int kHudCameraSlot = 2;

    Engine::Callback<void()> onDarg;
    /// The transforms hit at a press and at a release.
    Engine::Callback<void(Ref<Engine::Transform> hit)> onPointerUp;
    Engine::Callback<void(Ref<Engine::Transform> hit)> onPointerDown;
    Engine::Callback<void()> onCameraMoveFinish;

    /// The range of the pivot's local x and z. Beyond it a drag meets growing resistance.
    float m_dragLimitX_Min = 10;
    float m_dragLimitX_Max = 10;
    float m_dragLimitZ_Min = 5;
    float m_dragLimitZ_Max = 5;
    /// How far the pivot was from its home at the last drag step.
    float m_offsetDragX = 0;
    float m_offsetDragZ = 0;
    float m_startDragX = 0;
    float m_endDragX = 0;
    /// The pivot's movement in x in the last frame of the drag.
    float m_draggingX = 0;
    Engine::Vector3 m_prePosition;
    bool m_Dragging = false;

    Ref<Engine::Transform> cameraPivot;
    Engine::Vector3 curRotate;
    /// The pan's home: the position of the last SetCameraPosition.
    Engine::Vector3 oriPosition;
    STORED int maxHudCount = 6;
    /// "map_hud_0" and so on, children of the scene while it is open.
    std::vector<Ref<Engine::SceneObject>> hudTargets;

    X3DMapBackGround() : X3DBackGround("ui_ditu.prefab", "X3DMapRenderer", 1, "Scene") {}

    /// The throw factor of the inertia.
    float celerationRate() const { return m_CelerationRate; }
    void set_celerationRate(float rate) { m_CelerationRate = rate; }
    /// Only x is used.
    Engine::Vector3 velocity() const { return m_Velocity; }
    void set_velocity(Engine::Vector3 value) { m_Velocity = value; }

    void Open();
    void Close();
    void CheckMapRenderer() { MakeRoot(); }
    void InitScene();
    void CreateCamera();
    void CreateHudTarget();
    void InitSceneCamera();
    void SetRotateEnable(bool res) { SetOrbit(res); }
    /// Moves the pivot, and makes the place the pan's home.
    void SetCameraPosition(float x, float y, float z, bool isTween, float during);
    /// Absolute yaw, pitch and distance, within the rig's limits.
    void SetCameraRotate(float x, float y, float z);
    /// Anchor `targetIndex`, from 0 to `maxHudCount` - 1, moves; nothing while the scene is closed.
    void SetHudTargetPos(float x, float y, float z, int targetIndex);
    /// The scene head-up display of (`type`, `uid`) follows anchor `targetIndex`.
    void SetHudTargetBinding(int uid, int type, int targetIndex);
    void SetCameraLimit(float minX, float maxX, float minZ, float maxZ);

    void OnDragBegin(Ref<Engine::PointerEvent> eventData);
    void OnDrag(Ref<Engine::PointerEvent> eventData);
    void OnDragEnd(Ref<Engine::PointerEvent> eventData);
    void OnPointerUp(Ref<Engine::PointerEvent> eventData);
    void OnPointerDown(Ref<Engine::PointerEvent> eventData);

protected:
    void SetUpScene() override { InitScene(); }
    void ListenToTouches() override;
    /// Throws the pivot on after a drag.
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    Ref<Engine::Transform> Anchor(int targetIndex) const;
    void ThrowOn(float deltaTime);

    STORED float m_CelerationRate = 10;
    Engine::Vector3 m_Velocity;
};

} // namespace XGUI
