#pragma once

#include "engine/ui/events/Handlers.h"

namespace Engine {

enum class EventKind {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
    Select,
    Deselect,
    Submit,
};

/// Delivers events to the enabled handlers of active objects. A missing or destroyed target has none. A handler may
/// destroy its object; one that fails is logged, and the others still run.
class EventDispatch {
public:
    /// To that object alone. Says whether it had a handler. The last three kinds need no pointer.
    static bool Send(Ref<SceneObject> target, EventKind kind, Ref<PointerEvent> event = nullptr);
    /// To the object that FindHandler gives, which is returned.
    static Ref<SceneObject> SendUpwards(const Ref<SceneObject>& start, EventKind kind, const Ref<PointerEvent>& event);
    /// The nearest object with a handler of that kind, from `start` upwards.
    static Ref<SceneObject> FindHandler(const Ref<SceneObject>& start, EventKind kind);
};

} // namespace Engine
