/*
 * Turns mouse input into movement of the camera rig found among the object's children. Each frame
 * OnUpdate derives a speed from the camera's distance, gives up if a finger or the interface has
 * the input, and then pans the rig's target or orbits, and zooms. Panning moves the target itself;
 * orbiting and zooming go through the rig's SimpleControll.
 */
#include "diagnostics/tools/editor/XEditorCameraController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventSystem.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

namespace {

constexpr float kSlowest = 3;
constexpr float kDistancePerSpeed = 10;
constexpr float kPanShare = 0.5f;
constexpr float kZoomPerNotch = 2;
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;

} // namespace

// At distance 50 the speed is 5; at 12 it is 3, as 1.2 lies below the floor.
float XEditorCameraController::SpeedAt(float distance) {
    return std::max(distance / kDistancePerSpeed, kSlowest);
}

// The rig has to be a child already, since it is looked up only here. Without one, OnUpdate does
// nothing.
void XEditorCameraController::OnCreate() {
    m_MMOCamera = GetComponentInChildren<MMOCamera>();
    if (const Ref<Camera> camera = m_MMOCamera ? m_MMOCamera->GetComponentInChildren<Camera>() : nullptr)
        m_CameraTs = camera->transform();
}

void XEditorCameraController::OnUpdate() {
    if (!m_MMOCamera || !m_MMOCamera->Target) return;
    const float speed = SpeedAt(m_MMOCamera->currentDist());
    // What a finger should do to the editor camera is not settled, so fingers leave it alone.
    if (Input::touchCount() > 0 || IsPointerOverInterface()) return;

    const float dx = Input::GetAxis("Mouse X");
    const float dy = Input::GetAxis("Mouse Y");
    if (Input::GetMouseButton(kMiddleButton) && m_CameraTs) {
        Vector3 forward = m_CameraTs->forward();
        // Flattened and then normalized, so that the pan speed does not depend on the pitch: at 45
        // degrees down the flat part is only about 0.71 long.
        forward.y = 0;
        const Vector3 move = m_CameraTs->right() * -dx + forward.normalized() * -dy;
        const Ref<Transform>& target = m_MMOCamera->Target;
        // The target moves against the mouse and keeps its height. At speed 5, one unit of mouse
        // movement shifts it by 2.5.
        target->set_position(target->position() + Vector3(move.x, 0, move.z) * (speed * kPanShare));
    } else if (Input::GetMouseButton(kLeftButton) || Input::GetMouseButton(kRightButton)) {
        m_MMOCamera->SimpleControll(dx * speed, -dy * speed, 0);
    }
    // Outside the button branches, so the wheel also zooms during a pan or an orbit. One notch up
    // at speed 5 passes -10.
    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.magnitude() != 0) m_MMOCamera->SimpleControll(0, 0, -scroll.y * kZoomPerNotch * speed);
}

bool XEditorCameraController::IsPointerOverInterface() {
    // Cleared first, so that without an event system no old hits count. Only the first hit
    // decides, and one without a scene object blocks the camera.
    result.clear();
    if (EventSystem::current()) result = EventSystem::RaycastAll(Input::mousePosition());
    return !result.empty() &&
           (!result.front().sceneObject || result.front().sceneObject->name().find("TouchLayer") == std::string::npos);
}
