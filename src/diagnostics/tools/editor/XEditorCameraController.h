#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerEvent.h"

class MMOCamera;

/// Works the editor stage's camera rig with the mouse, once a frame: the middle button pans the rig's target over the
/// ground, the left or right button orbits, the wheel zooms, all faster the farther the camera is. Nothing moves while
/// a finger is on the screen, or while the pointer is over an interface element whose name lacks "TouchLayer".
class XEditorCameraController : public Engine::Behaviour {
public:
    /// A tenth of the camera's distance, but never below 3.
    static float SpeedAt(float distance);

private:
    void OnCreate() override;
    void OnUpdate() override;
    /// Whether the interface under the mouse leaves the camera alone.
    bool IsPointerOverInterface();

    Ref<MMOCamera> m_MMOCamera;
    Ref<Engine::Transform> m_CameraTs;
    std::vector<Engine::PointerHit> result;
};
