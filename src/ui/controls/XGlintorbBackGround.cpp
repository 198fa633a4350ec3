/*
 * Sets up the backdrop in two stages: a timed camera flight along a fixed path, then an orbit that
 * the user can turn. The rig has to exist and the scene has to be placed before the flight starts,
 * and loading is reported last. Drags are connected only when the flight ends, while clicks take
 * their own route, through a ray cast from the screen.
 */
#include "ui/controls/XGlintorbBackGround.h"

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "render/camera/CameraOverrides.h"
#include "render/camera/MMOCamera.h"
#include "ui/controls/XTouchClick.h"
#include "ui/controls/XTouchDrag.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr const char* kCameraPath = "Pivot/Camera";
constexpr float kPivotSeconds = 0.5f;
constexpr Vector3 kPivot = {-5, -15, 0};
constexpr Vector3 kStartView = {-33, 10, 15};
constexpr float kFarthest = 100;
constexpr float kLargestDragStep = 80;
constexpr float kYawPixels = 5;
constexpr float kPitchPerPixel = 0.125f;

} // namespace

void XGlintorbBackGround::ListenToTouches() {
    if (touchClick) touchClick->onClick = {this, &XGlintorbBackGround::RayCast};
}

void XGlintorbBackGround::init_scene() {
    create_camera();
    PlaceScene();
    init_scamera();
    loadFinish(sceneObj);
}

void XGlintorbBackGround::create_camera() {
    // This is asked before TakeCamera, because only a scene that had no rig of its own gets the
    // CameraNotFog component below.
    const bool isMade = !sceneObj->GetComponentInChildren<MMOCamera>(true);
    TakeCamera();
    camera = mmo_camera->transform()->Find(kCameraPath);
    if (isMade && camera) camera->GetOrAddComponent<CameraNotFog>();
}

void XGlintorbBackGround::init_scamera() {
    StartRig(kFarthest);
    MMOCamera& rig = *mmo_camera;
    rig.SetPivot(kPivot.x, kPivot.y, kPivot.z, true, kPivotSeconds);
    rig.SetControllValues(kStartView.x, kStartView.y, kStartView.z);
    ShowCamera();
    Transform& rigTransform = *rig.transform();
    // The start pose goes in before the tweens, which are given only the end values.
    rigTransform.set_localPosition(startLocalPosition);
    rigTransform.set_localEulerAngles(startRoate);
    TweenShortcuts::TweenLocalPosition(rigTransform, endLocalPosition, animTime);
    // The tween's callback holds a weak reference, so a backdrop or rig that is gone when the
    // flight ends is skipped. Both tweens last `animTime`, so one completion serves for both.
    const WeakRef<XGlintorbBackGround> self(this);
    TweenShortcuts::TweenLocalRotation(rigTransform, endRotate, animTime)->OnComplete([self] {
        if (const Ref<XGlintorbBackGround> backdrop = self.Lock(); backdrop && backdrop->mmo_camera)
            backdrop->EndFlyIn();
    });
}

void XGlintorbBackGround::EndFlyIn() {
    if (followTarget) mmo_camera->Target = birthTrans;
    if (touchDrag) touchDrag->onDrag = {this, &XGlintorbBackGround::OnDrag};
    SetOrbit(true);
}

void XGlintorbBackGround::SetCameraPos() {
    if (!mmo_camera) return;
    if (const Ref<Transform> eye = mmo_camera->transform()->Find(kCameraPath))
        eye->set_localPosition(CarmerLocalPosition);
}

void XGlintorbBackGround::OnDrag(Ref<PointerEvent> eventData) {
    if (!mmo_camera) return;
    const Vector2 step = eventData->delta;
    // Each event is clamped before scaling, so a jump of 200 pixels counts as 80 and gives 80 / 5
    // = 16 in yaw, or 80 * 0.125 = 10 in pitch. The sign of y is turned first.
    mmo_camera->SimpleControll(Math::Clamp(step.x, -kLargestDragStep, kLargestDragStep) / kYawPixels,
                               Math::Clamp(-step.y, -kLargestDragStep, kLargestDragStep) * kPitchPerPixel, 0);
}

void XGlintorbBackGround::RayCast(Ref<PointerEvent> eventData) {
    RaycastHit hit;
    if (CastFromScreen(eventData->position, hit) && hit.transform()) onClick(hit.transform());
}

void XGlintorbBackGround::OnDestroy() {
    // The listener goes first, so nothing that the base class does while it tears down can reach
    // it.
    onClick = nullptr;
    X3DBackGround::OnDestroy();
}

} // namespace XGUI
