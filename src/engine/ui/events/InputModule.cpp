/*
 * Each frame, Process feeds the touches and then the mouse into one PointerTracker per pointer id;
 * the trackers send the hover, press, drag and release events, while submit and scroll are sent
 * from here. A finger's tracker stays until the frame after it lifts, those of the mouse buttons
 * until CancelGestures drops them all. Handlers run in the midst of this and may switch input off,
 * so CanSend is asked again before each pointer.
 */
#include "engine/ui/events/InputModule.h"

#include "engine/input/Input.h"
#include "engine/ui/canvas/Raycaster.h"

namespace Engine {

void InputModule::Process(EventSystem& system) {
    // Fingers lifted last frame are dropped only now, so that IsPointerOverObject could still
    // answer for them, and before new touches are read, so that a reused id gets a fresh tracker.
    ForgetLiftedFingers();
    ProcessTouches(system);
    if (Input::mouse().isPresent) ProcessMouse(system);
    if (CanSend(system) && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)))
        EventDispatch::Send(system.selectedObject(), EventKind::Submit);
}

void InputModule::CancelGestures() {
    // The list is emptied first, because a handler that Cancel runs may come back here or add
    // trackers.
    for (const Ref<PointerTracker>& tracker : std::exchange(m_Trackers, {})) tracker->Cancel();
}

bool InputModule::IsPointerOverObject(int pointerId) const {
    return std::ranges::any_of(m_Trackers, [&](const Ref<PointerTracker>& tracker) {
        return tracker->event()->pointerId == pointerId && !tracker->event()->currentHit.sceneObject.IsEmpty();
    });
}

bool InputModule::CanSend(const EventSystem& system) const {
    return isActiveAndEnabled() && system.isActiveAndEnabled();
}

// Returned by value, the reference keeps the tracker alive for its caller even if a handler
// empties the list.
Ref<PointerTracker> InputModule::TrackerOf(int pointerId, PointerButton button) {
    for (const Ref<PointerTracker>& tracker : m_Trackers)
        if (tracker->event()->pointerId == pointerId) return tracker;
    return m_Trackers.emplace_back(New<PointerTracker>(pointerId, button));
}

PointerHit InputModule::FrontHit(Vector2 position) {
    Raycaster::FindHits(position, m_Hits);
    PointerHit front = m_Hits.empty() ? PointerHit() : m_Hits.front();
    // Lets go of the objects hit, but keeps the vector's memory for the next call.
    m_Hits.clear();
    return front;
}

void InputModule::ForgetLiftedFingers() {
    for (const int fingerId : m_LiftedFingers)
        std::erase_if(m_Trackers,
                      [&](const Ref<PointerTracker>& each) { return each->event()->pointerId == fingerId; });
    m_LiftedFingers.clear();
}

void InputModule::ProcessTouches(EventSystem& system) {
    for (int i = 0; i < Input::touchCount() && CanSend(system); ++i) {
        const Touch touch = Input::GetTouch(i);
        const Ref<PointerTracker> finger = TrackerOf(touch.fingerId, PointerButton::Left);
        finger->MoveTo(touch.position, touch.deltaPosition, FrontHit(touch.position));
        if (touch.phase == TouchPhase::Canceled) {
            finger->Cancel();
            m_LiftedFingers.push_back(touch.fingerId);
            continue;
        }

        finger->Hover(finger->event()->currentHit.sceneObject);
        if (touch.phase == TouchPhase::Began) finger->Press(system, m_LastPress);
        finger->Drag(system.pixelDragThreshold);
        if (touch.phase == TouchPhase::Ended) {
            finger->Release();
            finger->Hover(nullptr);
            m_LiftedFingers.push_back(touch.fingerId);
        }
    }
}

void InputModule::ProcessMouse(EventSystem& system) {
    const MouseState mouse = Input::mouse();
    const PointerHit hit = FrontHit(mouse.position);
    for (int i = 0; i < MouseState::kButtonCount && CanSend(system); ++i) {
        const Ref<PointerTracker> button = TrackerOf(-1 - i, static_cast<PointerButton>(i));
        button->MoveTo(mouse.position, mouse.delta, hit);
        button->event()->scrollDelta = mouse.scroll;
        // One button hovers for the whole mouse; otherwise enter and exit would be sent once per
        // button.
        if (i == 0) button->Hover(hit.sceneObject);
        // In this order, a button that goes down and up within one frame still gets its press
        // before its release.
        if (mouse.buttons[i].wentDown) button->Press(system, m_LastPress);
        button->Drag(system.pixelDragThreshold);
        if (mouse.buttons[i].wentUp) button->Release();
        if (i == 0 && mouse.scroll.sqrMagnitude() > 0)
            EventDispatch::SendUpwards(hit.sceneObject, EventKind::Scroll, button->event());
    }
}

} // namespace Engine
