#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/EventDispatch.h"

namespace Engine {

/// Finds what lies under a pointer and keeps the selected object. An InputModule on the same object feeds it.
/// Of several enabled ones only the oldest works.
class EventSystem : public Behaviour {
public:
    /// How far a press must move to become a drag.
    STORED float pixelDragThreshold = 10;

    /// None while no event system is enabled.
    static Ref<EventSystem> current();

    /// A press selects the nearest object with a selection handler, or nothing.
    Ref<SceneObject> selectedObject() const;
    void set_selectedObject(const Ref<SceneObject>& object);

    /// Every raycast target at that screen point, front-most first, however transparent.
    static std::vector<PointerHit> RaycastAll(Vector2 screenPoint);
    /// Whether that finger, or by default the mouse, was over a raycast target in this frame.
    bool IsPointerOverObject(int pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> m_Selected;
};

} // namespace Engine
