#pragma once

#include "engine/ui/events/EventSystem.h"

namespace Engine {

/// Turns the movements, presses and releases of one finger or mouse button into events.
class HOST_ONLY PointerTracker : public Counted {
public:
    struct LastPress {
        WeakRef<SceneObject> object;
        float time = 0;
        int count = 0;
    };

    PointerTracker(int pointerId, PointerButton button);

    const Ref<PointerEvent>& event() const { return m_Event; }

    /// Takes the pointer's place in this frame, and sends nothing.
    void MoveTo(Vector2 position, Vector2 delta, const PointerHit& hit);
    /// Sends exit and enter events for the objects that the pointer has left and reached.
    void Hover(const Ref<SceneObject>& target);
    /// `previous` is the press before this one, which it may continue as a double click; it then becomes this one.
    void Press(EventSystem& system, LastPress& previous);
    /// Begins or continues the drag, if the pointer is down and has moved.
    void Drag(float threshold);
    /// Up, click, end of drag.
    void Release();
    /// The same without the click, and then the pointer is over nothing.
    void Cancel();

private:
    Ref<PointerEvent> m_Event;
    bool m_IsDown = false;
    /// The object under the pointer, then its ancestors.
    std::vector<Ref<SceneObject>> m_Hovered;
};

} // namespace Engine
