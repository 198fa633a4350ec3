#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "render/camera/TailSwing.h"

#include <optional>

namespace Engine {
class Camera;
class Tween;
} // namespace Engine

class CurveMotionData;

/// The third-person camera. Its object follows the target and holds the yaw, the child "Pivot" holds the pitch, and
/// "Pivot/Camera" stands back by the distance. Angles are degrees and times seconds. It is idle without a target.
class MMOCamera : public Engine::Behaviour {
public:
    enum Control { Horizontal = 1, Vertical = 2, Zoom = 4 };

    /// A driver that clears this calls UpdateFunc itself.
    bool internalCallUpdate = true;
    /// Raised in each frame once the camera is placed.
    Engine::Event<void()> onControllEvent;

    STORED Ref<Engine::Transform> Target;
    /// Whether local positions are followed, not those in the world.
    STORED bool LocalPosition = false;
    /// The share of the gap closed per second; 0 closes it at once. It becomes `TargetFollowSmooth` in the next frame,
    /// or with `FollowSmoothAdjust` at `FollowSmoothAdjuestSpeed` per second.
    STORED float FollowSmooth = 0;
    STORED float TargetFollowSmooth = 0;
    STORED bool FollowSmoothAdjust = false;
    STORED float FollowSmoothAdjuestSpeed = 3;

    /// The `Control` flags of the inputs that SimpleControll takes.
    STORED int ControlType = Horizontal | Vertical | Zoom;
    /// What is wanted: the pitch in x, the yaw in y and the distance in z.
    STORED Engine::Vector3 RotateAngles;
    /// The share of a turn made per second.
    STORED float TurnSmoothing = 5;
    /// How far a turn of uniform velocity has come, in yaw and in pitch.
    float progress = 0;
    float xProgress = 0;

    STORED float ZoomRangeMin = 1;
    STORED float ZoomRangeMax = 10;
    /// Added to the wanted distance while walls are probed; above 0 also to its upper limit.
    STORED float ZoomAddValue = 0;
    STORED float ZoomTime = 0.2f;
    /// The limits of the pitch and of the yaw.
    STORED float ZoomRotateXMin = -5;
    STORED float ZoomRotateXMax = 73;
    STORED float ZoomRotateYMin = -360;
    STORED float ZoomRotateYMax = 360;
    /// Draws the camera in as the pitch falls from `XAngleZoomValue` to 0.
    STORED bool EnabledAngleZoom = false;
    STORED float XAngleZoomValue = 25;
    /// Whether the camera is put at the current distance in each frame.
    STORED bool MoveCamera = true;

    STORED bool WallCollisionEnable = true;
    STORED float SphereCastRadius = 0.58f;
    /// The smoothing times while a wall pulls the camera in, and while it lets it out.
    STORED float WallCollisionTime = 0.07f;
    STORED float WallCollisionReturnTime = 0.3f;

    STORED Ref<Engine::Transform> AttackTarget;
    /// Turns towards an attack target that is at least `AttackToTargetDis` away.
    STORED bool AutoLookAttackTarget = false;
    STORED float AttackToTargetDis = 5;
    STORED float AttackToTargetSpeed = 6;
    /// Tilts and zooms out to keep that point of the attack target in view.
    STORED bool AutoOptimizeAttackTargetView = false;
    STORED Engine::Vector3 AutoOptimizeAttackTargetPosition{0, 1, 0};
    STORED float AutoOptimizeZoomFactor = 0.4f;

    STORED INLINE_MEMBERS TailSwing tailSwing;

    /// Eases the field of view to `fieldOfViewToAdjuest`, at `adjuestSpeed` degrees per second.
    STORED bool fieldOfViewAdjuest = false;
    STORED float fieldOfViewToAdjuest = 60;
    STORED float adjuestSpeed = 3;

    /// Whether a curve move is running in place of following, with its id and its duration.
    bool simulateCurveMotion = false;
    int simulateCurveId = 0;
    float simulateCurveTime = 0;

    /// For the scripts; they have no effect.
    float testValue = 100000;
    int m_PlayerHideDis = 1;

    /// Builds a rig, whose camera is tagged "MainCamera".
    static Ref<MMOCamera> CreateCamera();

    PROPERTY Ref<Engine::Transform> Pivot() const { return m_Pivot; }
    Ref<Engine::Camera> mcamera() const { return m_camera; }
    float currentDist() const { return m_CurrentDist; }
    /// Makes the next turn linear in place of easing out. It clears itself on arrival.
    bool IsUniformVelocity() const { return m_isUniformVelocity; }
    void set_IsUniformVelocity(bool uniform);
    SCRIPT_METHOD Engine::Vector3 getMMOCameraPos() const { return transform()->localPosition(); }
    /// The present pitch and yaw, from 0 to 360.
    SCRIPT_METHOD Engine::Vector3 getMMOCameraRotate() const;

    /// Changes the yaw by x, the pitch by y and the distance by z, within the limits.
    void SimpleControll(float x, float y, float z);
    void SimpleControll(const Engine::Vector3& change) { SimpleControll(change.x, change.y, change.z); }
    void SimpleControllZ(float z);
    /// Yaw, pitch and distance, to be reached over the next frames.
    void SetControllValues(float x, float y, float z);
    /// Pitch first, then yaw and distance. The distance holds only until the next frame smooths it from `currentDist`.
    void SetControllValuesImmediately(float x, float y, float z);

    void SetPivot(float x, float y, float z, bool isTween = false, float during = 0);
    /// Blends from here into following. Without a curve the last one serves, at first an ease in and out.
    void SetTweenFollow(float time, const std::optional<Engine::Curve>& curve = std::nullopt);
    void SetFollowSmooth(float targetSmooth, float smoothSpeed, bool isLerp);
    void ControllFieldOfView(float fieldOfView, float speed, bool isLerp);
    /// Moves along the 3-D path of a library curve, from where the rig is.
    void StartCurveMove(int curveId, float moveTime);
    /// Changes `TurnSmoothing` until the turn has arrived or resetTurnSmoothing is called.
    void TweenTurnSmoothing(float endValue, float time);
    void resetTurnSmoothing();

    /// Finds the pivot and the camera, and takes the wanted distance as the present one. Runs on creation.
    void Awake();
    /// One frame's step.
    void UpdateFunc(float deltaTime, float time);
    /// Hides the local player while the camera is closer to it than 1.
    void UpdatePlayerFade();

private:
    void OnCreate() override { Awake(); }
    void OnLateUpdate() override;
    void OnDestroy() override;

    void Follow(float deltaTime);
    void MoveAlongCurve(float deltaTime);
    void EaseSettings(float deltaTime);
    bool HasAttackTarget() const;
    float LimitedPitch(float pitch) const;
    float LimitedYaw(float yaw) const;

    // MMOCameraTurning.cpp
    void Turn(float deltaTime);
    /// Says whether it did.
    bool AimAtAttackTarget();
    float PitchThatShowsAttackTarget(float pitch);
    void TurnSmoothly(bool isLooking, float deltaTime);
    Engine::Quaternion NextYaw(const Engine::Quaternion& goal, bool isLooking, float deltaTime);

    // MMOCameraDistance.cpp
    void ChooseDistance();
    float UnobstructedDistance();
    void ProbeWalls();
    void DampDistance(float deltaTime);

    Ref<Engine::Transform> m_Pivot;
    Ref<Engine::Transform> m_CamTransform;
    Ref<Engine::Camera> m_camera;

    Engine::Curve m_TweenFollowCurve = Engine::Curve::EaseInOut(0, 0, 1, 1);
    float m_TweenFollowDuration = 0;
    float m_TweenFollowTime = 0;
    Engine::Vector3 m_TweenStartPos;

    Ref<CurveMotionData> m_MotionData;
    float m_CurveMoveCurrentTime = 0;
    Engine::Vector3 m_DefaultCurvePos;

    /// An input has asked for a smooth turn, which has not arrived yet.
    bool turnSmoothing = false;
    Ref<Engine::Tween> m_SmoothingTween;
    float temp_TurnSmoothing = 0;
    bool m_isUniformVelocity = false;
    std::optional<Engine::Quaternion> m_UniformYawStart;
    std::optional<Engine::Quaternion> m_UniformPitchStart;
    /// A turn towards the attack target is still settling.
    bool isToPlayer = false;
    bool m_IsAutoOptimizeAttackViewing = false;

    /// The distance that input chose, the one aimed at, and the present one.
    float m_OriginalDist = 0;
    float m_TargetDist = 0;
    float m_CurrentDist = 0;
    /// Input has chosen a distance since the aim was last set, so a shorter aim is only old, and no sign of a wall.
    bool m_IsZoomPending = false;
    float currentVelocity = 0;
    std::optional<float> m_XAngleZoomBeginValue;
    bool m_WallCollisionSmoothingFlag = false;
    STORED std::string m_IgnoreTag = "Player";
    bool m_IsPlayerHidden = false;
};
