#pragma once

// The interfaces through which a component gets events. An event goes to the nearest object, from the one that was hit
// upwards, with an enabled component that handles its kind, and there to all such components.

#include "engine/ui/events/PointerEvent.h"

namespace Engine {

/// The pointer has come over the object or something below it.
class PointerEnterHandler {
public:
    virtual void OnPointerEnter(const Ref<PointerEvent>& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(const Ref<PointerEvent>& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(const Ref<PointerEvent>& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

/// Goes to the object that took the press, wherever the pointer is by then.
class PointerUpHandler {
public:
    virtual void OnPointerUp(const Ref<PointerEvent>& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

/// Follows the release, if the pointer is still over the object that took the press.
class PointerClickHandler {
public:
    virtual void OnPointerClick(const Ref<PointerEvent>& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

/// A press that the object's drag handler will get if it moves.
class PotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(const Ref<PointerEvent>& event) = 0;

protected:
    ~PotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(const Ref<PointerEvent>& event) = 0;

protected:
    ~BeginDragHandler() = default;
};

/// Only an object with this handler gets the other drag events.
class DragHandler {
public:
    virtual void OnDrag(const Ref<PointerEvent>& event) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(const Ref<PointerEvent>& event) = 0;

protected:
    ~EndDragHandler() = default;
};

/// The wheel was turned.
class ScrollHandler {
public:
    virtual void OnScroll(const Ref<PointerEvent>& event) = 0;

protected:
    ~ScrollHandler() = default;
};

/// The object has become, or ceased to be, the event system's selected one.
class SelectionHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    ~SelectionHandler() = default;
};

/// The confirm key was pressed while the object was selected.
class SubmitHandler {
public:
    virtual void OnSubmit() = 0;

protected:
    ~SubmitHandler() = default;
};

} // namespace Engine
