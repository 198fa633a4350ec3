/*
 * Keeps the wanted pitch, yaw and distance in m_RotateAngles and eases the rig towards them in the
 * late step. Two sources write them: the target's pose while isFollow is set, and the drag and
 * pinch handlers, which go through SimpleControll, clear isFollow and restart the timer. Distance
 * takes a longer path, from z to m_TargetDist, then damped into m_CurrentDist and blended into the
 * camera's local position.
 */
#include "story/components/XSCameraFollow.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/XSInterface.h"

#include <cmath>

using namespace Engine;

void XSCameraFollow::OnCreate() {
    if (const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface; game && canvas) {
        // The handlers hold a counted reference, so the component they call outlives them.
        const Ref<XSCameraFollow> self(this);
        game->AddTouchDrag(canvas, [self](Ref<PointerEvent> event) { self->OnDrag(event); });
        game->AddTouchPinch(canvas, [self](float d) { self->OnPinch(d); });
        game->AddNoDrawingView(canvas);
    }
    m_Transform = transform();
    m_Pivot = m_Transform->Find("Pivot");
    m_CamTransform = m_Transform->Find("Pivot/CameraPos/Camera");
    m_RotateAngles.z = 20;
    m_CurrentDist = m_TargetDist = m_OriginalDist = 20;
}

void XSCameraFollow::OnLateUpdate() {
    const float dt = Time::deltaTime();
    // A pinch also reaches m_TargetDist through here, so it can take up to five frames to show.
    if (Time::frameCount() % 5 == 0 && cameraTarget) {
        // The target's depth is negative in front of the camera's origin: with the default range,
        // -14 gives a distance of 14 and -50 is held at 30.
        if (isFollow) m_RotateAngles.z = Math::Clamp(-cameraTarget->localPosition().z, m_ZoomRangeMin, m_ZoomRangeMax);
        m_TargetDist = m_RotateAngles.z;
    }
    if (const Ref<Transform> parent = m_Transform->parent(); parent && m_Target)
        parent->set_position(m_Target->position());
    if (cameraTarget && start) {
        if (isFollow) {
            const Vector3 angles = cameraTarget->eulerAngles();
            // LerpAngle takes the short way round, so 350 to 10 passes through 0. The pitch and
            // yaw limits are not applied while following.
            m_RotateAngles.y = Math::LerpAngle(m_RotateAngles.y, angles.y, m_TailFollowRotateSpeed * dt);
            m_RotateAngles.x = Math::LerpAngle(m_RotateAngles.x, angles.x, m_TailFollowRotateSpeed * dt);
        }
        m_Transform->set_localRotation(Quaternion::Slerp(
            m_Transform->rotation(), Quaternion::Euler(0, m_RotateAngles.y, 0), m_TurnSmoothing * dt));
        if (m_Pivot)
            m_Pivot->set_localRotation(Quaternion::Lerp(
                m_Pivot->localRotation(), Quaternion::Euler(m_RotateAngles.x, 0, 0), m_TurnSmoothing * dt));
        m_CurrentDist = Math::SmoothDamp(m_CurrentDist, m_TargetDist, currentVelocity, m_ZoomTime,
                                         std::numeric_limits<float>::infinity(), dt);
        if (m_CamTransform)
            m_CamTransform->set_localPosition(
                Vector3::Lerp(m_CamTransform->localPosition(), Vector3(0, 0, -m_CurrentDist), m_TurnSmoothing * dt));
    }
    // Input renews curTime, so a continuing drag keeps putting off the return to following.
    if (Time::time() - curTime > rate) {
        isFollow = true;
        curTime = Time::time();
    }
}

void XSCameraFollow::OnDrag(Ref<PointerEvent> event) {
    // An eighth of a degree per unit of movement, after limiting: 200 becomes 120 and turns 15
    // degrees, -100 becomes -80 and turns -10.
    const float dx = Math::Clamp(event->delta.x, -80.0f, 120.0f) * 0.125f;
    const float dy = Math::Clamp(-event->delta.y, -80.0f, 120.0f) * 0.125f;
    SimpleControll(dx, dy, 0);
    curTime = Time::time();
    isFollow = false;
}

void XSCameraFollow::OnPinch(float d) {
    // One pinch event moves the zoom base by at most one unit either way.
    d = d > 0 ? std::min(1.0f, d) : std::max(-1.0f, d);
    SimpleControll(0, 0, d);
    isFollow = false;
    curTime = Time::time();
}

void XSCameraFollow::SimpleControll(float x, float y, float z) {
    // A zero leaves its axis untouched. The sum wraps before it is limited: with the default
    // ranges, yaw 350 plus 15 becomes 5, while pitch 70 plus 15 stops at 73.
    if (y != 0)
        m_RotateAngles.x = Math::Clamp(std::fmod(m_RotateAngles.x + y, 360.0f), m_ZoomRotateXMin, m_ZoomRotateXMax);
    if (x != 0)
        m_RotateAngles.y = Math::Clamp(std::fmod(m_RotateAngles.y + x, 360.0f), m_ZoomRotateYMin, m_ZoomRotateYMax);
    if (z != 0) {
        // Zooming goes on from the nearer distance: with a base of 20 and a target of 14, a pinch
        // of 1 gives 15, not 21.
        if (m_TargetDist < m_OriginalDist) m_OriginalDist = m_TargetDist;
        m_OriginalDist = Math::Clamp(m_OriginalDist + z, m_ZoomRangeMin, m_ZoomRangeMax);
        m_RotateAngles.z = m_OriginalDist;
    }
}
