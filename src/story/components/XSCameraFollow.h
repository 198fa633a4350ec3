#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/PointerEvent.h"

/// A follow camera rig for interactive story moments: this object turns the yaw, its child "Pivot" the pitch and the
/// camera at "Pivot/CameraPos/Camera" moves in and out. It follows `cameraTarget`'s angles and depth until the player
/// drags or pinches on `canvas`, and again `rate` seconds after the last input.
class XSCameraFollow : public Engine::Behaviour {
public:
    Ref<Engine::Transform> m_CamTransform, m_Transform, m_Pivot;
    STORED Ref<Engine::SceneObject> canvas;
    STORED Ref<Engine::Transform> cameraTarget;
    STORED Ref<Engine::Transform> m_Target;
    /// Pitch and yaw in degrees, and the zoom distance.
    Engine::Vector3 m_RotateAngles;
    STORED bool isFollow = true;
    STORED float m_TailFollowRotateSpeed = 0.1f;
    STORED float m_TurnSmoothing = 5;
    STORED float m_ZoomRotateXMin = -5;
    STORED float m_ZoomRotateXMax = 73;
    STORED float m_ZoomRotateYMin = -360;
    STORED float m_ZoomRotateYMax = 360;
    float m_CurrentDist = 20, m_TargetDist = 20, m_OriginalDist = 20;
    float currentVelocity = 0;
    STORED float m_ZoomTime = 0.2f;
    STORED float m_ZoomRangeMin = 10;
    STORED float m_ZoomRangeMax = 30;
    STORED bool start = false;
    float curTime = 0;
    STORED float rate = 2;
    /// Kept for the templates that set them.
    STORED Engine::Vector3 lastTailPos;
    STORED float m_FollowSmooth = 0;
    STORED float m_TailFollowEnabledDistance = 0.2f;
    STORED float m_AttackToTargetSpeed = 6;
    STORED float dragY = 0;
    STORED float dragX = 0;
    STORED float m_XAngleZoomBeginValue = -1;
    STORED float m_XAngleZoomValue = 25;

    /// Turns the pitch by y and the yaw by x, in degrees, and moves the zoom base by z.
    void SimpleControll(float x, float y, float z);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDrag(Ref<Engine::PointerEvent> event);
    void OnPinch(float d);
};
