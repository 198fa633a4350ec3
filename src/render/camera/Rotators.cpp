/*
 * Four components each move something in every frame, from their own OnUpdate and without shared
 * state. One drives the MMOCamera through SimpleControll, one moves an object along a circle or an
 * ellipse, one copies the main camera's yaw, and one spins its own object.
 */
#include "render/camera/Rotators.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

void MMOCameraRotate::OnUpdate() {
    constexpr float kUpperMargin = 30;
    constexpr float kLowerMargin = 10;
    const Ref<MMOCamera> rig = GetComponent<MMOCamera>();
    if (!rig) return;
    // Not a change of sign, which would flip in every frame for a pitch that starts beyond the margin.
    if (rig->RotateAngles.x >= rig->ZoomRotateXMax - kUpperMargin)
        m_YSpeed = -std::abs(m_YSpeed);
    else if (rig->RotateAngles.x <= rig->ZoomRotateXMin + kLowerMargin)
        m_YSpeed = std::abs(m_YSpeed);
    const float deltaTime = Time::deltaTime();
    rig->SimpleControll(m_XSpeed * m_XCurve.Evaluate(deltaTime), m_YSpeed * m_YCurve.Evaluate(deltaTime), 0);
}

void XRotationMove::OnUpdate() {
    // Just short of half a turn, once it is scaled.
    constexpr float kTurningAngle = 0.0535f;
    const bool isHalf = motiontype_m == motiontype::HalfEllipse;
    const bool isCircle = motiontype_m == motiontype::Circle;
    if (!isHalf && !isCircle && motiontype_m != motiontype::Ellipse) return;

    // Chooses the direction only at or beyond either end: from 0.0535 up the angle runs back, from
    // 0 down it runs forward. In between, the last choice holds.
    if (isHalf && (angle >= kTurningAngle || angle <= 0)) isturn = angle > 0;
    angle += Time::deltaTime() * (isHalf && isturn ? -speed : speed);
    if (!obj) return;
    // cos and sin read this as radians, so the default speed of 0.05 gives about 2.9 radians per
    // second.
    const float phase = angle * Math::kRadToDeg;
    const Vector3 center = Point->transform()->localPosition();
    obj->transform()->set_localPosition({center.x + (isCircle ? Circular_R : Ellipse_a) * std::cos(phase),
                                         center.y + (isCircle ? Circular_R : Ellipse_b) * std::sin(phase), 0});
}

void XRotationMove::OnDestroy() {
    if (obj) obj->Destroy();
}

void FollowCamRotate::OnUpdate() {
    // The camera found first is kept, so the lookup runs only while there is no target.
    if (!target) {
        const Ref<Camera> camera = Camera::main();
        if (!camera) return;
        target = camera->transform();
    }
    const Vector3 own = transform()->eulerAngles();
    transform()->set_eulerAngles({own.x, target->eulerAngles().y + offsetY, own.z});
}

void GameObjRotate::OnUpdate() {
    transform()->Rotate(axis * Time::deltaTime() * rate);
}
