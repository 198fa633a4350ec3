/*
 * Places a follow camera once per frame through a rig of nested transforms. UpdateFunc moves the
 * root after the target or along a curve, chooses the distance, turns the rig and damps the
 * distance, then raises onControllEvent and last eases the settings for the next frame. The input
 * methods mostly just record wanted angles and distances, which these steps then approach. Awake
 * has to find the pivot and the camera before any of this can run.
 */
#include "render/camera/MMOCamera.h"

#include "core/XLogger.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "motion/CurveMotionData.h"
#include "render/RenderHooks.h"

using namespace Engine;

namespace {

constexpr float kPivotHeight = 1.45f;
/// From this far away the rig jumps to its target.
constexpr float kSnapDistance = 50;
constexpr float kPlayerHideDistance = 1;

Ref<Transform> AddChild(const Ref<Transform>& parent, const char* name) {
    const Ref<Transform> child = SceneObject::Create(name)->transform();
    child->SetParent(parent, false);
    return child;
}

} // namespace

Ref<MMOCamera> MMOCamera::CreateCamera() {
    const Ref<SceneObject> root = SceneObject::Create("MMOCamera");
    const Ref<Transform> pivot = AddChild(root->transform(), "Pivot");
    pivot->set_localPosition({0, kPivotHeight, 0});
    AddChild(pivot, "Camera")->AddComponent<Camera>()->set_tag("MainCamera");
    // Awake runs on creation and looks the children up by name, so the component is added after
    // them.
    return root->AddComponent<MMOCamera>();
}

void MMOCamera::Awake() {
    m_Pivot = transform()->Find("Pivot");
    m_CamTransform = transform()->Find("Pivot/Camera");
    m_camera = m_CamTransform ? m_CamTransform->GetComponentInChildren<Camera>() : nullptr;
    m_OriginalDist = m_CurrentDist = m_TargetDist = RotateAngles.z;
}

void MMOCamera::OnDestroy() {
    if (m_SmoothingTween) m_SmoothingTween->Kill();
    m_SmoothingTween = nullptr;
}

Vector3 MMOCamera::getMMOCameraRotate() const {
    return {m_Pivot->localEulerAngles().x, transform()->localEulerAngles().y, 0};
}

// The clamp comes after fmod, which keeps the sign: with the default limits 380 becomes 20, 100
// becomes 73 and -10 becomes -5.
float MMOCamera::LimitedPitch(float pitch) const {
    return Math::Clamp(std::fmod(pitch, 360.0f), ZoomRotateXMin, ZoomRotateXMax);
}

float MMOCamera::LimitedYaw(float yaw) const {
    return Math::Clamp(std::fmod(yaw, 360.0f), ZoomRotateYMin, ZoomRotateYMax);
}

void MMOCamera::SimpleControll(float x, float y, float z) {
    if (y != 0 && ControlType & Vertical) {
        if (m_IsAutoOptimizeAttackViewing) RotateAngles.x = m_Pivot->eulerAngles().x;
        RotateAngles.x = LimitedPitch(RotateAngles.x + y);
    }
    if (x != 0 && ControlType & Horizontal) RotateAngles.y = LimitedYaw(RotateAngles.y + x);
    SimpleControllZ(z);
}

void MMOCamera::SimpleControllZ(float z) {
    if (z != 0 && ControlType & Zoom) {
        // Zooming starts from where a wall has put the camera.
        const float from = m_IsZoomPending ? m_OriginalDist : std::min(m_OriginalDist, m_TargetDist);
        // Until ChooseDistance runs again, m_TargetDist is still the old aim. With 8 wanted and a
        // wall at 3, an input of 1 gives 4; the flag lets a second one give 5 instead of starting
        // from 3 again.
        m_IsZoomPending = true;
        m_OriginalDist = RotateAngles.z = Math::Clamp(from + z, ZoomRangeMin, ZoomRangeMax);
        // Until the next probe the camera keeps to ZoomTime and the zoom range, not to the wall's
        // pace.
        m_WallCollisionSmoothingFlag = false;
    }
    turnSmoothing = true;
}

void MMOCamera::SetControllValues(float x, float y, float z) {
    RotateAngles = {LimitedPitch(y), LimitedYaw(x), Math::Clamp(z, ZoomRangeMin, ZoomRangeMax)};
    m_TargetDist = m_OriginalDist = RotateAngles.z;
}

void MMOCamera::SetControllValuesImmediately(float x, float y, float z) {
    // This method takes the pitch first and SetControllValues the yaw, hence the swap.
    SetControllValues(y, x, z);
    m_CamTransform->set_localPosition({0, 0, -m_TargetDist});
    transform()->set_localEulerAngles({0, RotateAngles.y, 0});
    m_Pivot->set_localEulerAngles({RotateAngles.x, 0, 0});
}

void MMOCamera::SetPivot(float x, float y, float z, bool isTween, float during) {
    if (!m_Pivot) return XLogger::ERROR("Camera Pivot is null");
    if (!isTween) return m_Pivot->set_localPosition({x, y, z});
    Tweens::Kill(m_Pivot);
    TweenShortcuts::TweenLocalPosition(*m_Pivot, {x, y, z}, during);
}

void MMOCamera::SetTweenFollow(float time, const std::optional<Curve>& curve) {
    m_TweenStartPos = LocalPosition ? transform()->localPosition() : transform()->position();
    m_TweenFollowDuration = time;
    if (curve) m_TweenFollowCurve = *curve;
}

void MMOCamera::SetFollowSmooth(float targetSmooth, float smoothSpeed, bool isLerp) {
    TargetFollowSmooth = targetSmooth;
    FollowSmoothAdjuestSpeed = smoothSpeed;
    FollowSmoothAdjust = isLerp;
}

void MMOCamera::ControllFieldOfView(float fieldOfView, float speed, bool isLerp) {
    fieldOfViewToAdjuest = fieldOfView;
    adjuestSpeed = speed;
    fieldOfViewAdjuest = isLerp;
}

void MMOCamera::StartCurveMove(int curveId, float moveTime) {
    simulateCurveId = curveId;
    simulateCurveTime = moveTime;
    simulateCurveMotion = true;
    m_DefaultCurvePos = transform()->localPosition();
    m_MotionData = CurveMotionUlitity::GetSportData(curveId);
}

void MMOCamera::OnLateUpdate() {
    if (internalCallUpdate) UpdateFunc(Time::deltaTime(), Time::time());
}

void MMOCamera::UpdateFunc(float deltaTime, float /*time*/) {
    if (!Target) return;
    // A handler of onControllEvent may destroy the rig, so this is tested before the members are
    // touched again.
    const Ref<MMOCamera> self(this);
    simulateCurveMotion ? MoveAlongCurve(deltaTime) : Follow(deltaTime);
    // The probe uses the rig's new position but the pivot's direction from before this frame's
    // turn, as Turn comes later.
    ChooseDistance();
    Turn(deltaTime);
    DampDistance(deltaTime);
    // A failing handler is logged, so that the settings and the player's visibility are still
    // updated.
    try {
        onControllEvent();
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }
    if (!self) return;
    EaseSettings(deltaTime);
    UpdatePlayerFade();
}

void MMOCamera::Follow(float deltaTime) {
    const Ref<Transform> rig = transform();
    Vector3 goal = LocalPosition ? Target->localPosition() : Target->position();
    // A FollowSmooth of 5 closes a tenth of the gap in 0.02 seconds. From kSnapDistance on, goal
    // stays the target's own position, so the rig does not trail after a teleport.
    if (FollowSmooth != 0 && Vector3::Distance(rig->position(), Target->position()) < kSnapDistance)
        goal = Vector3::Lerp(LocalPosition ? rig->localPosition() : rig->position(), goal, FollowSmooth * deltaTime);

    if (m_TweenFollowDuration > 0) {
        m_TweenFollowTime = std::min(m_TweenFollowTime + deltaTime, m_TweenFollowDuration);
        const float blend = m_TweenFollowCurve.Evaluate(m_TweenFollowTime / m_TweenFollowDuration);
        // The start is fixed while goal moves with the target, so a blend of 1 lands on the normal
        // follow position. Unclamped, the curve may overshoot.
        goal = Vector3::LerpUnclamped(m_TweenStartPos, goal, blend);
    }
    if (m_TweenFollowTime >= m_TweenFollowDuration) m_TweenFollowTime = m_TweenFollowDuration = 0;
    LocalPosition ? rig->set_localPosition(goal) : rig->set_position(goal);
}

// Time is added after placing, so a fresh move begins at the very start of the curve. Without
// motion data the move ends at once, and Follow resumes in the next frame.
void MMOCamera::MoveAlongCurve(float deltaTime) {
    if (m_MotionData) {
        const float along = Math::InverseLerp(0, simulateCurveTime, m_CurveMoveCurrentTime);
        transform()->set_localPosition(m_DefaultCurvePos +
                                       CurveMotionUlitity::GetMotionPos3DCurve(*m_MotionData, along));
        m_CurveMoveCurrentTime += deltaTime;
        if (m_CurveMoveCurrentTime <= simulateCurveTime) return;
    }
    simulateCurveMotion = false;
    m_CurveMoveCurrentTime = 0;
    m_MotionData = nullptr;
}

void MMOCamera::EaseSettings(float deltaTime) {
    if (fieldOfViewAdjuest)
        m_camera->fieldOfView =
            Math::MoveTowards(m_camera->fieldOfView, fieldOfViewToAdjuest, adjuestSpeed * deltaTime);

    if (!FollowSmoothAdjust) {
        FollowSmooth = TargetFollowSmooth;
        return;
    }
    const bool rises = FollowSmooth < TargetFollowSmooth;
    FollowSmooth = Math::MoveTowards(FollowSmooth, TargetFollowSmooth, FollowSmoothAdjuestSpeed * deltaTime);
    // A rise from below 0 skips the negative range: from -2, a step of 0.06 gives 0, not -1.94.
    if (rises) FollowSmooth = std::max(FollowSmooth, 0.0f);
}

void MMOCamera::UpdatePlayerFade() {
    if (!Target || !RenderHooks::isLocalPlayer || !RenderHooks::isLocalPlayer(*Target)) return;
    // Both comparisons are strict, so at exactly 1 the present state stays. The hook is called
    // only on a change.
    const bool changes = m_IsPlayerHidden ? m_CurrentDist > kPlayerHideDistance : m_CurrentDist < kPlayerHideDistance;
    if (!changes) return;
    m_IsPlayerHidden = !m_IsPlayerHidden;
    RenderHooks::showLocalPlayer(!m_IsPlayerHidden);
}

bool MMOCamera::HasAttackTarget() const {
    return AttackTarget && AttackTarget->sceneObject()->activeSelf();
}
