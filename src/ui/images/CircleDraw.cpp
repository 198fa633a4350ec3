/*
 * Each frame reads the touches first, which set or clear canDrag, and then runs either the
 * automatic move or the release and drag steps. Both kinds of move go through PlaceOnCircle, which
 * turns a horizontal position into a point on the arc and an angle; that angle decides completion
 * and, for a drag, progress. Reported progress feeds DragCircleUV, whose timer fades the glow
 * independently of the frame steps. Once isEnd is set, drag and release do nothing until Reset.
 */
#include "ui/images/CircleDraw.h"

#include "core/TimerManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"
#include "render/XShader.h"

#include <cmath>

using namespace Engine;

namespace {

constexpr const char* kRingShader = "X_Shader/G_GUI/EffectAdditive";
constexpr const char* kCameraName = "GUICamera_3D";
/// How close to the target angle counts as there, and as back at the start, in degrees.
constexpr float kAngleTolerance = 1;
// A share of the target angle: with a target of 180, changes up to 1.8 degrees are held back. They
// do add up, because the comparison is with the value last reported.
constexpr float kReportedChange = 0.01f;
constexpr float kGlowFlare = 0.03f, kGlowFade = 0.015f;
constexpr float kFadeInterval = 0.01f, kFadeDelay = 0.2f;

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

} // namespace

void CircleDraw::OnStart() {
    Behaviour::OnStart();
    const Ref<Transform> own = transform();
    orginPoint = {own->anchoredPosition().x, own->anchoredPosition().y, 0};
    // An unrotated component has the right vector (1, 0), so this is (-1, 0), pointing at the
    // start position, and the angle there is 0.
    startDir = -Flat(own->right());
    if (target) target->transform()->set_localPosition(StartPosition());
    autoPos = StartPosition();
    if (!uiCamera)
        for (const Ref<Camera>& camera : Camera::allCameras())
            if (camera->name() == kCameraName) {
                uiCamera = camera;
                break;
            }
    InitCircleMat();
}

// Does nothing once the material exists. If the shader is not found, the image keeps its own
// material and the ring effects stay off.
void CircleDraw::InitCircleMat() {
    if (!circleImage || m_AdditiveMaterial) return;
    const Ref<Shader> shader = XShader::GetShader(kRingShader);
    if (!shader) return;
    m_AdditiveMaterial = New<Material>(shader);
    circleImage->set_material(m_AdditiveMaterial);
}

void CircleDraw::OnUpdate() {
    const int touches = Input::touchCount();
    if (touches > 0 && Input::GetTouch(0).phase == TouchPhase::Began &&
        IsPointerOverSceneObject(Input::GetTouch(0).position, target)) {
        canDrag = true;
        onDragDown();
    }
    if (touches == 0) {
        canDrag = false;
        onDragUp();
    }
    // In automatic mode touches still raise their callbacks, but neither the release nor the drag
    // step moves the handle.
    if (isAuto) return AutoMove();
    OnUp();
    DragGoods();
}

// The object itself has to be among the hits; a hit on a child does not count. It need not be the
// topmost.
bool CircleDraw::IsPointerOverSceneObject(Vector2 mousePosition, const Ref<SceneObject>& go) const {
    if (!go) return false;
    for (const PointerHit& hit : EventSystem::RaycastAll(mousePosition))
        if (hit.sceneObject == go) return true;
    return false;
}

// The caller must have checked target. With distance 100, a dx of 60 gives y = -sqrt(10000 - 3600)
// = -80, about 127 degrees from the start direction of an unrotated component. A dx of 130 is held
// at (100, 0), which also keeps the root from going negative.
void CircleDraw::PlaceOnCircle(float x) {
    const float dx = x - orginPoint.x;
    const Vector3 place = std::abs(dx) > distance
                              ? Vector3(std::copysign(distance, dx), 0, currentPos.z)
                              : Vector3(dx, -std::sqrt(distance * distance - dx * dx), currentPos.z);
    currentPos = place;
    target->transform()->set_localPosition(place);
    currentDir = Flat(place);
    currentAngle = Vector2::Angle(currentDir, startDir);
}

bool CircleDraw::HasReachedTarget() const {
    // A large step can jump the tolerance round the target, so passing it counts too.
    return std::abs(currentAngle - targetAngle) <= kAngleTolerance || currentAngle >= targetAngle;
}

void CircleDraw::DragGoods() {
    if (!canDrag || !target || isEnd) return;
    const Vector2 pointer = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    Vector2 local;
    if (baseRect) RectGeometry::ScreenPointToLocalPoint(baseRect, pointer, uiCamera, local);
    PlaceOnCircle(local.x);
    if (std::abs(currentAngle - targetAngle) <= kAngleTolerance) {
        canDrag = false;
        isEnd = true;
        // Snapping to the exact target makes the progress below come out as 1. That report follows
        // onEnd, and is left out if the last one was already within 0.01.
        currentAngle = targetAngle;
        onEnd();
    }
    // Without a listener the ring is not lit either, since the lighting follows the report.
    if (!onValueChanged) return;
    // A target of 0 counts as complete, which avoids dividing by zero.
    const float value = targetAngle != 0 ? currentAngle / targetAngle : 1;
    if (std::abs(value - currentValue) <= kReportedChange) return;
    currentValue = value;
    onValueChanged(value);
    DragCircleUV(value);
}

void CircleDraw::OnUp() {
    // Only a handle let go before completion and away from the start has anything to return from.
    if (canDrag || isEnd || !target || currentAngle <= 0) return;
    const Ref<Transform> handle = target->transform();
    handle->set_localPosition(StartPosition());
    float x = -distance - Time::deltaTime() * resetSpeed;
    if (std::abs(x) > distance) x = -distance;
    currentPos = {x, -std::sqrt(distance * distance - x * x), currentPos.z};
    handle->set_localPosition(currentPos);
    currentDir = Flat(currentPos - orginPoint);
    currentAngle = Vector2::Angle(currentDir, startDir);
    if (currentAngle > kAngleTolerance) return;
    currentAngle = 0;
    handle->set_localPosition({-distance, orginPoint.y, currentPos.z});
}

void CircleDraw::PlayAutoMove(float moveSpeed, float targetAngle) {
    AutoMoveSpeed = moveSpeed;
    this->targetAngle = targetAngle;
    isAuto = canAutoMove = true;
    autoPos = StartPosition();
}

void CircleDraw::AutoMove() {
    if (!canAutoMove || !target) return;
    // The speed is along x, not along the arc, so the angle changes fastest near the two ends. At
    // speed 100 a frame of 0.02 s adds 2 units.
    autoPos.x += AutoMoveSpeed * Time::deltaTime();
    PlaceOnCircle(autoPos.x);
    if (!HasReachedTarget()) return;
    isEnd = true;
    currentAngle = targetAngle;
    // Keeps onEnd from being raised again in the next frame, while isAuto stays set.
    canAutoMove = false;
    onEnd();
}

void CircleDraw::DragCircleUV(float value) {
    if (!circleImage || !m_AdditiveMaterial) return;
    m_AdditiveMaterial->SetFloat("_Range", value);
    circleValue += kGlowFlare;
    // Steps that come while the timer runs only add glow; a second timer would make it fade twice
    // as fast.
    if (m_TimeId == 0)
        m_TimeId = TimerManager::AddTimer({this, &CircleDraw::OnTimer}, kFadeInterval, 0, kFadeDelay, true);
}

void CircleDraw::OnTimer() {
    if (IsDestroyed() || !m_AdditiveMaterial) return ClearTimer();
    // A glow of 0.03, one step from dark, is gone after two ticks; 0.23 takes sixteen.
    circleValue -= kGlowFade;
    if (circleValue <= 0) {
        circleValue = 0;
        ClearTimer();
    }
    // The only place that writes the glow to the material, so the final 0 must get here after the
    // timer is cleared.
    m_AdditiveMaterial->SetFloat("_ShowRange", circleValue);
}

void CircleDraw::ClearTimer() {
    if (m_TimeId > 0) TimerManager::DelTimer(m_TimeId);
    // A zero id is what lets DragCircleUV start the next fade.
    m_TimeId = 0;
}

void CircleDraw::Reset() {
    canDrag = isEnd = false;
    // With the angle at 0, OnUp leaves the handle alone until it is moved again.
    currentAngle = currentValue = 0;
    currentPos = StartPosition();
    if (target) target->transform()->set_localPosition(currentPos);
    ClearTimer();
}

void CircleDraw::OnDestroy() {
    onDragUp = nullptr;
    onDragDown = nullptr;
    onEnd = nullptr;
    onValueChanged = nullptr;
    // The timer calls a method of this object, so it has to go before the object does.
    ClearTimer();
    Behaviour::OnDestroy();
}
