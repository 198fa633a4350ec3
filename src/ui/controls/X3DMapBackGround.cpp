/*
 * Pans a camera over a map scene and lends that camera to the displays of map points. Opening
 * eases the pivot to its home, `oriPosition`. Drag steps pass through DragAxis, which adds
 * resistance outside the limits and gives the rig a new pivot target. A release either snaps an
 * outside pivot back to its limit or leaves a velocity, which OnLateUpdate spends frame by frame.
 * Presses and releases are cast into the scene and reported as transforms.
 */
#include "ui/controls/X3DMapBackGround.h"

#include "core/XLogger.h"
#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "render/camera/MMOCamera.h"
#include "ui/controls/XTouchClick.h"
#include "ui/controls/XTouchDrag.h"

#include <cmath>

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kPivotSeconds = 0.5f;
// A larger step is cut to 80 pixels, so one event moves the pivot by at most 80 / 5 = 16 units in
// x and 80 / 8 = 10 in z.
constexpr float kLargestDragStep = 80;
/// The resistance of a drag within the limits or back towards home, in pixels per unit; beyond, it grows with the
/// distance from home.
constexpr float kResistanceX = 5;
constexpr float kResistanceZ = 8;
constexpr float kResistanceGrowth = 5;
/// Beyond the limits by more than this, outward drags stop.
constexpr float kOverreach = 5;
constexpr float kVelocityFollowRate = 10;
constexpr float kThrowSmoothSeconds = 0.1f;
constexpr float kSlowestThrow = 1;

constexpr Vector3 kStartPosition = {0, 50, -25};
constexpr Vector3 kStartRotation = {7, 48, 15};

/// One axis of a drag step: the pivot's coordinate, its home, its limits, the step in pixels and the resistance that
/// the step meets within the limits.
struct DragAxis {
    float position;
    float home;
    float min;
    float max;
    /// The pixels that move the pivot towards positive values.
    float pixels;
    float resistance;

    bool IsWithin() const { return position >= min && position <= max; }
    bool IsGoingHome() const { return pixels * (home - position) > 0; }
    bool IsFarOut() const { return position > max + kOverreach || position < min - kOverreach; }

    // Turns pixels into units by dividing by the resistance. With home 0, limits -10 to 10 and a
    // resistance of 5, a step of 40 pixels moves the pivot from 4 to 12. From 12, another 40 meet
    // 5 + 5 * 12 = 65 and add only about 0.6, while -40 lead home and take the full 8 back.
    float Next() const {
        const float distance = std::abs(home - position);
        const float against = IsWithin() || IsGoingHome() ? resistance : resistance + kResistanceGrowth * distance;
        if (IsFarOut() && !IsGoingHome()) return position;
        return position + Math::Clamp(pixels, -kLargestDragStep, kLargestDragStep) / against;
    }

    /// The limit on the side of home, for a release outside them.
    float Snapped() const { return IsWithin() ? position : (home >= position ? min : max); }
};

} // namespace

void X3DMapBackGround::ListenToTouches() {
    if (!touchClick) return;
    touchClick->onPointerDown = {this, &X3DMapBackGround::OnPointerDown};
    touchClick->onPointerUp = {this, &X3DMapBackGround::OnPointerUp};
}

void X3DMapBackGround::Open() {
    // A rig that is shown again starts over.
    if (mmo_camera) {
        mmo_camera->sceneObject()->SetActive(false);
        mmo_camera->sceneObject()->SetActive(true);
    }
    OpenScene();
}

// The order matters: InitSceneCamera needs the pivot from CreateCamera and the `birthTrans` that
// PlaceScene finds. loadFinish runs last, so that its listener can already use the anchors and the
// camera.
void X3DMapBackGround::InitScene() {
    CreateCamera();
    CreateHudTarget();
    PlaceScene();
    if (birthTrans) birthTrans->set_localScale(Vector3::one());
    InitSceneCamera();
    loadFinish(sceneObj);
}

void X3DMapBackGround::CreateCamera() {
    TakeCamera();
    cameraPivot = mmo_camera->Pivot();
}

void X3DMapBackGround::CreateHudTarget() {
    hudTargets.clear();
    for (int i = 0; i < maxHudCount; ++i) {
        const Ref<SceneObject> anchor = SceneObject::Create("map_hud_" + std::to_string(i));
        anchor->transform()->SetParent(sceneObj->transform(), false);
        hudTargets.push_back(anchor);
    }
}

void X3DMapBackGround::InitSceneCamera() {
    StartRig(0);
    MMOCamera& rig = *mmo_camera;
    SetCameraPosition(kStartPosition.x, kStartPosition.y, kStartPosition.z, true, kPivotSeconds);
    SetCameraRotate(kStartRotation.x, kStartRotation.y, kStartRotation.z);
    ShowCamera();
    rig.transform()->set_localPosition(Vector3::zero());
    rig.transform()->set_localRotation(Quaternion::identity());
    rig.Target = birthTrans;
    if (touchDrag) {
        touchDrag->onDragBegin = {this, &X3DMapBackGround::OnDragBegin};
        touchDrag->onDrag = {this, &X3DMapBackGround::OnDrag};
        touchDrag->onDragEnd = {this, &X3DMapBackGround::OnDragEnd};
    }
    if (WorldHooks::setCamera) WorldHooks::setCamera(RigCamera(), kHudCameraSlot);
    SetOrbit(true);
}

// The home changes at once, even without a pivot or with an eased move, and a running throw is
// stopped so that it cannot carry the pivot off. onCameraMoveFinish runs before the return if
// nothing is eased, otherwise when the tween completes.
void X3DMapBackGround::SetCameraPosition(float x, float y, float z, bool isTween, float during) {
    m_Velocity = Vector3::zero();
    oriPosition = {x, y, z};
    if (!cameraPivot) return onCameraMoveFinish();
    if (!isTween) {
        cameraPivot->set_localPosition(oriPosition);
        return onCameraMoveFinish();
    }
    Tweens::Kill(cameraPivot);
    // The tween may outlive the backdrop, so its callback holds a weak reference and does nothing
    // once the object is gone.
    const WeakRef<X3DMapBackGround> self(this);
    TweenShortcuts::TweenLocalPosition(*cameraPivot, oriPosition, during)->OnComplete([self] {
        if (const Ref<X3DMapBackGround> map = self.Lock(); map) map->onCameraMoveFinish();
    });
}

void X3DMapBackGround::SetCameraRotate(float x, float y, float z) {
    curRotate = {x, y, z};
    if (mmo_camera) mmo_camera->SetControllValues(x, y, z);
}

// An index outside the configured range fails, while a valid one without an anchor gives null.
// With a maximum of 6, index 6 fails, and index 5 gives null while the scene is closed.
Ref<Transform> X3DMapBackGround::Anchor(int targetIndex) const {
    if (targetIndex < 0 || targetIndex >= maxHudCount)
        Fail("The head-up display anchor {} is not between 0 and {}", targetIndex, maxHudCount - 1);
    if (size_t(targetIndex) >= hudTargets.size() || !hudTargets[size_t(targetIndex)]) return nullptr;
    return hudTargets[size_t(targetIndex)]->transform();
}

void X3DMapBackGround::SetHudTargetPos(float x, float y, float z, int targetIndex) {
    if (const Ref<Transform> anchor = Anchor(targetIndex)) anchor->set_localPosition({x, y, z});
}

void X3DMapBackGround::SetHudTargetBinding(int uid, int type, int targetIndex) {
    const Ref<Transform> anchor = Anchor(targetIndex);
    if (anchor && WorldHooks::setSceneTarget) WorldHooks::setSceneTarget(uid, type, anchor);
}

void X3DMapBackGround::SetCameraLimit(float minX, float maxX, float minZ, float maxZ) {
    m_dragLimitX_Min = minX;
    m_dragLimitX_Max = maxX;
    m_dragLimitZ_Min = minZ;
    m_dragLimitZ_Max = maxZ;
}

void X3DMapBackGround::OnDragBegin(Ref<PointerEvent> /*eventData*/) {
    m_Dragging = true;
    if (cameraPivot) m_startDragX = cameraPivot->localPosition().x;
}

void X3DMapBackGround::OnDrag(Ref<PointerEvent> eventData) {
    if (!m_Dragging || !cameraPivot || !mmo_camera) return;
    const Vector3 p = cameraPivot->localPosition();
    const Vector3& o = oriPosition;
    m_offsetDragX = std::abs(o.x - p.x);
    m_offsetDragZ = std::abs(o.z - p.z);
    // The map slides against the finger in x and with it in z.
    const DragAxis x{p.x, o.x, m_dragLimitX_Min, m_dragLimitX_Max, -eventData->delta.x, kResistanceX};
    const DragAxis z{p.z, o.z, m_dragLimitZ_Min, m_dragLimitZ_Max, -eventData->delta.y, kResistanceZ};
    // A release that ends a drag is not a tap on the map.
    if (touchClick) touchClick->set_enabled(false);
    mmo_camera->SetPivot(x.Next(), o.y, z.Next(), true, kPivotSeconds);
    onDarg();
}

// An outside pivot is eased back to its limit and the velocity dropped, so that no throw works
// against the return. Inside the limits the target becomes the present position, and ThrowOn goes
// on from there with the velocity gathered during the drag.
void X3DMapBackGround::OnDragEnd(Ref<PointerEvent> /*eventData*/) {
    if (!cameraPivot || !mmo_camera) {
        m_Dragging = false;
        return;
    }
    const Vector3 p = cameraPivot->localPosition();
    const Vector3& o = oriPosition;
    const DragAxis x{p.x, o.x, m_dragLimitX_Min, m_dragLimitX_Max, 0, kResistanceX};
    const DragAxis z{p.z, o.z, m_dragLimitZ_Min, m_dragLimitZ_Max, 0, kResistanceZ};
    mmo_camera->SetPivot(x.Snapped(), o.y, z.Snapped(), true, kPivotSeconds);
    if (touchClick) touchClick->set_enabled(true);
    m_endDragX = p.x;
    m_Dragging = false;
    if (!x.IsWithin() || !z.IsWithin()) m_Velocity = Vector3::zero();
}

void X3DMapBackGround::OnLateUpdate() {
    if (!mmo_camera || !cameraPivot) return;
    const float deltaTime = Time::unscaledDeltaTime();
    // ThrowOn divides by the frame time, so a frame of no length is skipped. It compares with the
    // previous frame's position, which is therefore replaced only afterwards.
    if (deltaTime > 0) ThrowOn(deltaTime);
    m_prePosition = cameraPivot->localPosition();
}

void X3DMapBackGround::ThrowOn(float deltaTime) {
    const Vector3 p = cameraPivot->localPosition();
    if (m_Dragging) {
        // The velocity follows the pivot's speed smoothly: 0.4 units in a frame of 0.02 seconds
        // are 20 units per second, and a velocity of 0 goes 0.02 * 10 = 0.2 of the way there, to
        // 4.
        const float speed = (p.x - m_prePosition.x) / deltaTime;
        m_Velocity.x = Math::Lerp(m_Velocity.x, speed, deltaTime * kVelocityFollowRate);
        m_draggingX = std::abs(p.x - m_prePosition.x);
        return;
    }
    if (m_Velocity.x == 0) return;
    const float direction = m_Velocity.x > 0 ? 1.0f : -1.0f;
    // The last dragged frame sets the length of the throw. A release at 3 after a frame of 0.4
    // units, with a rate of 10 and a positive velocity, aims at 3 + 0.4 * 10 = 7, held within the
    // limits.
    const float target =
        Math::Clamp(m_endDragX + m_draggingX * m_CelerationRate * direction, m_dragLimitX_Min, m_dragLimitX_Max);
    const float x = Math::SmoothDamp(p.x, target, m_Velocity.x, kThrowSmoothSeconds, Math::kInfinity, deltaTime);
    // SmoothDamp updates the velocity as it nears the target. Below 1 unit per second it becomes
    // 0, which ends the throw after this frame's step.
    if (std::abs(m_Velocity.x) < kSlowestThrow) m_Velocity.x = 0;
    mmo_camera->SetPivot(x, p.y, p.z, true, kPivotSeconds);
}

void X3DMapBackGround::OnPointerDown(Ref<PointerEvent> eventData) {
    RaycastHit hit;
    if (CastFromScreen(eventData->position, hit)) onPointerDown(hit.transform());
}

void X3DMapBackGround::OnPointerUp(Ref<PointerEvent> eventData) {
    RaycastHit hit;
    if (CastFromScreen(eventData->position, hit) && hit.transform()) onPointerUp(hit.transform());
}

// OnDestroy calls this too, so it can run twice; the exchange empties `hudTargets`, and a second
// run finds no anchors to destroy. onCameraMoveFinish is cleared first, so that a tween still
// running cannot reach the old listener.
void X3DMapBackGround::Close() {
    onCameraMoveFinish = nullptr;
    if (mmo_camera && WorldHooks::deleteCamera) WorldHooks::deleteCamera(kHudCameraSlot);
    // Last to first, so that each leaves the end of its parent's children and a large count costs no more than a small.
    const std::vector<Ref<SceneObject>> anchors = std::exchange(hudTargets, {});
    for (auto anchor = anchors.rbegin(); anchor != anchors.rend(); ++anchor)
        if (*anchor) (*anchor)->Destroy();
    CloseScene();
}

void X3DMapBackGround::OnDestroy() {
    Close();
    onDarg = nullptr;
    onPointerUp = nullptr;
    onPointerDown = nullptr;
    X3DBackGround::OnDestroy();
}

} // namespace XGUI
