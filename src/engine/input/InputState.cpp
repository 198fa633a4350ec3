/*
 * Turns the queued window events into the input state that one frame sees. BeginFrame drops last
 * frame's changes, applies events from the front of `pending` until one answers false, and then
 * derives `pointer` from the mouse and the first finger. An event answers false when applying it
 * would blur a change already made in this frame. It then stays at the front, so the order is kept
 * and the events behind it wait too. As it is tried again next frame, a refused event must leave
 * nothing behind that a second try would count twice.
 */
#include "engine/input/InputState.h"

#include "engine/scene/Frame.h"

#include <algorithm>

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

bool IsLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

bool HasChanged(const ButtonState& button) {
    return button.wentDown || button.wentUp;
}

/// False when the button has already changed in this frame.
bool SetHeld(ButtonState& button, bool isHeld) {
    // Repeating the current state is accepted and leaves the flags as they are, so a second
    // key-down for a held key never blocks the queue.
    if (button.isHeld == isHeld) return true;
    // A key pressed and released between two frames thus shows `wentDown` in one frame and
    // `wentUp` in the next, instead of nothing at all.
    if (HasChanged(button)) return false;
    button = {.isHeld = isHeld, .wentDown = isHeld, .wentUp = !isHeld};
    return true;
}

EngineStatic<InputState> s_State;

// The window queues its events before this, and the event system reads the result after it.
const FrameTask s_BeginFrame(Phase::Input, [] { s_State->BeginFrame(); });

} // namespace

InputState& InputState::Get() {
    return *s_State;
}

void InputState::BeginFrame() {
    // Must come before the events: with an old `wentDown` left in place, SetHeld would keep
    // refusing the release.
    ForgetChanges();
    while (!pending.empty() && Apply(pending.front())) pending.pop_front();
    UpdatePointer();
}

ButtonState InputState::Key(KeyCode key) const {
    const auto found = keys.find(key);
    // Looks up without inserting, so asking about an idle key does not add it to the map.
    return found == keys.end() ? ButtonState{} : found->second;
}

void InputState::ForgetChanges() {
    // A lifted finger has been shown for one frame by now. While it is still listed, ApplyTouch
    // refuses further events for its id.
    std::erase_if(touches, IsLifted);
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    mouse.delta = mouse.scroll = {};
    for (ButtonState& button : mouse.buttons) button = {.isHeld = button.isHeld};
    std::erase_if(keys, [](const auto& entry) { return !entry.second.isHeld; });
    for (auto& [key, button] : keys) button = {.isHeld = true};
    keystrokes.clear();
}

bool InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel: return ApplyTouch(event);
    case Kind::MouseMove: return ApplyMouseMove(event.vector);
    case Kind::MouseDown: mouse.isPresent = true; return SetHeld(mouse.buttons[event.id], true);
    case Kind::MouseUp: return SetHeld(mouse.buttons[event.id], false);
    case Kind::Scroll: mouse.scroll += event.vector; return true;
    case Kind::KeyDown: return ApplyKeyDown(static_cast<KeyCode>(event.id));
    // A release of an unlisted key adds an entry that is not held; the next ForgetChanges erases
    // it.
    case Kind::KeyUp: return SetHeld(keys[static_cast<KeyCode>(event.id)], false);
    case Kind::Text:
        keystrokes.push_back({.text = event.text});
        composition.clear();
        return true;
    case Kind::Composition: composition = event.text; return true;
    case Kind::ReleaseAll: return ReleaseAll();
    }
    // An unknown kind counts as applied; answering false would hold up the queue for good.
    return true;
}

bool InputState::ApplyTouch(const InputEvent& event) {
    const auto touch = std::ranges::find(touches, event.id, &Touch::fingerId);
    if (touch == touches.end()) {
        // Only a touch-down creates an entry. Moves and lifts of an unlisted finger are dropped,
        // as waiting would not help them.
        if (event.kind == Kind::TouchDown) touches.push_back({event.id, TouchPhase::Began, event.vector, {}});
        return true;
    }
    // `Began` gets a frame of its own, and a finger id that comes down again waits until its
    // lifted entry is erased, so that it starts as a new touch.
    if (touch->phase == TouchPhase::Began || IsLifted(*touch)) return false;

    if (event.kind == Kind::TouchUp || event.kind == Kind::TouchCancel) {
        // The last move gets a frame of its own, or a quick swipe would end before it was ever a drag.
        if (touch->phase == TouchPhase::Moved) return false;
        touch->phase = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    } else if (event.vector != touch->position) {
        // Several moves in one frame add up: from x 10 to 15 and then to 22 gives a delta of 12.
        touch->deltaPosition += event.vector - touch->position;
        touch->position = event.vector;
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

bool InputState::ApplyMouseMove(Vector2 position) {
    // A click must be seen where it happened.
    if (std::ranges::any_of(mouse.buttons, HasChanged)) return false;
    // The first known position gives no delta, since there is no earlier one to measure from.
    if (mouse.isPresent) mouse.delta += position - mouse.position;
    mouse.isPresent = true;
    mouse.position = position;
    return true;
}

bool InputState::ApplyKeyDown(KeyCode key) {
    // A repeated key-down passes here too, so a held key adds a keystroke for each repeat without
    // setting `wentDown` again.
    if (!SetHeld(keys[key], true)) return false;
    keystrokes.push_back({.text = {},
                          .key = key,
                          .shift = Key(KeyCode::LeftShift).isHeld || Key(KeyCode::RightShift).isHeld,
                          .control = Key(KeyCode::LeftControl).isHeld || Key(KeyCode::RightControl).isHeld});
    return true;
}

bool InputState::ReleaseAll() {
    // `&=` does not short-circuit, so everything that can be released now is released. What
    // refuses, such as a touch that has just moved, makes the whole event wait; on the next try
    // the buttons already released pass unchanged.
    bool isDone = true;
    for (Touch& touch : touches) {
        if (!IsLifted(touch)) isDone &= ApplyTouch({Kind::TouchCancel, touch.fingerId});
    }
    for (ButtonState& button : mouse.buttons) isDone &= SetHeld(button, false);
    for (auto& [key, button] : keys) isDone &= SetHeld(button, false);
    return isDone;
}

void InputState::UpdatePointer() {
    const bool isMouseInUse = mouse.delta != Vector2{} || std::ranges::any_of(mouse.buttons, HasChanged);
    const Vector2 lastPosition = pointer.position;
    pointer = mouse;
    // The pointer stays where the last finger left it until the mouse is used again.
    if (!isMouseInUse && m_HasFingerMovedPointer) pointer.position = lastPosition;
    if (isMouseInUse) m_HasFingerMovedPointer = false;

    // The mouse's own values stand when there are no fingers.
    if (touches.empty()) return;
    const Touch& first = touches.front();
    // Only a finger that begins at the front of the list takes the pointer. When it lifts while a
    // second finger is down, the second moves to the front but has already begun, so it does not
    // take over.
    if (first.phase == TouchPhase::Began) m_PointerFinger = first.fingerId;
    if (m_PointerFinger != first.fingerId) return;

    m_HasFingerMovedPointer = true;
    pointer.position = first.position;
    pointer.delta = first.deltaPosition;
    // Only button 0 comes from the finger; the other buttons and the scroll stay those of the
    // mouse.
    pointer.buttons[0] = {
        .isHeld = !IsLifted(first), .wentDown = first.phase == TouchPhase::Began, .wentUp = IsLifted(first)};
    if (IsLifted(first)) m_PointerFinger.reset();
}

} // namespace Engine
