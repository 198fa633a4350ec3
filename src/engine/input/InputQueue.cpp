/*
 * Turns each call into an `InputEvent` and appends it to the pending list of the shared
 * `InputState`, so call order is kept and nothing that `Input` reports changes here. Bad mouse
 * buttons and negative fingers in `TouchDown` fail at the call, before anything is queued.
 */
#include "engine/input/InputQueue.h"

#include "engine/base/Error.h"
#include "engine/input/InputState.h"

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

void Push(InputEvent event) {
    InputState::Get().pending.push_back(std::move(event));
}

void PushMouseButton(Kind kind, int button) {
    // Valid buttons are 0 to `kButtonCount` - 1, so 2 passes and 3 fails.
    if (button < 0 || button >= MouseState::kButtonCount) Fail("There is no mouse button {}", button);
    Push({kind, button});
}

} // namespace

void InputQueue::TouchDown(int fingerId, Vector2 position) {
    if (fingerId < 0) Fail("Finger id {} is negative; those are the mouse's", fingerId);
    Push({Kind::TouchDown, fingerId, position});
}

void InputQueue::TouchMove(int fingerId, Vector2 position) {
    Push({Kind::TouchMove, fingerId, position});
}

void InputQueue::TouchUp(int fingerId) {
    // Carries no position, so a finger that lifts elsewhere needs a `TouchMove` first.
    Push({Kind::TouchUp, fingerId});
}

void InputQueue::TouchCancel(int fingerId) {
    Push({Kind::TouchCancel, fingerId});
}

void InputQueue::MouseMove(Vector2 position) {
    Push({.kind = Kind::MouseMove, .vector = position});
}

void InputQueue::MouseDown(int button) {
    PushMouseButton(Kind::MouseDown, button);
}

void InputQueue::MouseUp(int button) {
    PushMouseButton(Kind::MouseUp, button);
}

void InputQueue::Scroll(Vector2 notches) {
    Push({.kind = Kind::Scroll, .vector = notches});
}

void InputQueue::KeyDown(KeyCode key) {
    // The key code travels in the same integer that holds the finger id or button in other events;
    // the kind tells which it is.
    Push({Kind::KeyDown, static_cast<int>(key)});
}

void InputQueue::KeyUp(KeyCode key) {
    Push({Kind::KeyUp, static_cast<int>(key)});
}

void InputQueue::EnterText(const std::string& text) {
    Push({.kind = Kind::Text, .text = text});
}

void InputQueue::Compose(const std::string& text) {
    Push({.kind = Kind::Composition, .text = text});
}

void InputQueue::ReleaseAll() {
    Push({Kind::ReleaseAll});
}

} // namespace Engine
