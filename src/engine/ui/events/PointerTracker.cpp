/*
 * Turns the state of one pointer into events that all carry the same PointerEvent object. MoveTo
 * must come first in a frame, because the other steps read the position, movement and hit it
 * stores. Press picks the objects that get the press and the drag, Drag may take the click away,
 * and Release ends what is left and clears those choices.
 */
#include "engine/ui/events/PointerTracker.h"

#include "engine/scene/Time.h"

namespace Engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

} // namespace

PointerTracker::PointerTracker(int pointerId, PointerButton button) : m_Event(New<PointerEvent>()) {
    m_Event->pointerId = pointerId;
    m_Event->button = button;
}

void PointerTracker::MoveTo(Vector2 position, Vector2 delta, const PointerHit& hit) {
    m_Event->position = position;
    m_Event->delta = delta;
    m_Event->currentHit = hit;
}

void PointerTracker::Hover(const Ref<SceneObject>& target) {
    if (m_Hovered.empty() ? !target : m_Hovered.front() == target) return;
    std::vector<Ref<SceneObject>> reached;
    for (Ref<Transform> node = target ? target->transform() : nullptr; node; node = node->parent())
        reached.push_back(node->sceneObject());
    // Stored before any event goes out, so that a handler that leads to another Hover starts from
    // the new chain.
    const std::vector<Ref<SceneObject>> left = std::exchange(m_Hovered, reached);

    // Ancestors common to both chains get nothing: from A/B/C to A/B/D, only C is left and only D
    // is entered.
    for (const Ref<SceneObject>& object : left)
        if (std::ranges::count(reached, object) == 0) EventDispatch::Send(object, EventKind::PointerExit, m_Event);
    for (const Ref<SceneObject>& object : reached)
        if (std::ranges::count(left, object) == 0) EventDispatch::Send(object, EventKind::PointerEnter, m_Event);
}

void PointerTracker::Press(EventSystem& system, LastPress& previous) {
    PointerEvent& event = *m_Event;
    const Ref<SceneObject> target = event.currentHit.sceneObject;
    m_IsDown = true;
    // Movement that led up to the press is no drag; with zero here, a Drag in the same frame
    // returns early.
    event.delta = {};
    event.pressPosition = event.position;
    event.pressHit = event.currentHit;
    event.eligibleForClick = true;
    event.dragging = false;
    event.useDragThreshold = true;

    // Pressing the selected object, or a child whose nearest selection handler it is, keeps the
    // selection.
    if (EventDispatch::FindHandler(target, EventKind::Select) != system.selectedObject())
        system.set_selectedObject(nullptr);

    const Ref<SceneObject> pressHandler = EventDispatch::FindHandler(target, EventKind::PointerDown);
    // An object that handles only clicks must be remembered too, since Release compares the
    // click's handler with it.
    event.pressedObject = pressHandler ? pressHandler : EventDispatch::FindHandler(target, EventKind::PointerClick);
    event.clickTime = Time::unscaledTime();
    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap of 0.4
    // is too long.
    const bool isRepeat =
        previous.object == event.pressedObject && event.clickTime - previous.time < kDoubleClickSeconds;
    event.clickCount = isRepeat ? previous.count + 1 : 1;
    previous = {event.pressedObject, event.clickTime, event.clickCount};
    event.draggedObject = EventDispatch::FindHandler(target, EventKind::Drag);

    EventDispatch::Send(pressHandler, EventKind::PointerDown, m_Event);
    EventDispatch::Send(event.draggedObject, EventKind::InitializePotentialDrag, m_Event);
}

void PointerTracker::Drag(float threshold) {
    PointerEvent& event = *m_Event;
    if (!event.draggedObject || event.delta.sqrMagnitude() == 0) return;
    if (!event.dragging) {
        // Measured from the press, so small steps add up: with a threshold of 10, steps of 4
        // pixels one way begin the drag at the third.
        if (event.useDragThreshold && Vector2::Distance(event.position, event.pressPosition) < threshold) return;
        EventDispatch::Send(event.draggedObject, EventKind::BeginDrag, m_Event);
        event.dragging = true;
    }
    // When another object handles the drag, it takes the gesture over. The pressed one gets its up
    // now, and clearing the field keeps Release from sending it a second.
    if (event.pressedObject != event.draggedObject) {
        event.eligibleForClick = false;
        EventDispatch::Send(std::exchange(event.pressedObject, nullptr), EventKind::PointerUp, m_Event);
    }
    EventDispatch::Send(event.draggedObject, EventKind::Drag, m_Event);
}

void PointerTracker::Release() {
    PointerEvent& event = *m_Event;
    // A handler below may end all gestures, this one included.
    if (!std::exchange(m_IsDown, false)) return;
    // A copy keeps the object referenced while its handlers run, even if one of them cancels the
    // gesture and so clears the field.
    const Ref<SceneObject> pressed = event.pressedObject;

    EventDispatch::Send(pressed, EventKind::PointerUp, m_Event);
    // The nearest click handler is compared, not the object hit, so press and release may fall on
    // different children of one button.
    if (event.eligibleForClick &&
        EventDispatch::FindHandler(event.currentHit.sceneObject, EventKind::PointerClick) == pressed)
        EventDispatch::Send(pressed, EventKind::PointerClick, m_Event);
    if (event.dragging) EventDispatch::Send(event.draggedObject, EventKind::EndDrag, m_Event);
    event.pressedObject = nullptr;
    event.draggedObject = nullptr;
    event.eligibleForClick = false;
    event.dragging = false;
}

void PointerTracker::Cancel() {
    m_Event->eligibleForClick = false;
    m_Event->currentHit = {};
    Release();
    Hover(nullptr);
}

} // namespace Engine
