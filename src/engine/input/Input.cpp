/*
 * Answers questions about the player's input by reading the one shared `InputState`, and keeps no
 * state of its own. Pointer queries and axes read its `pointer`, while `mouse` and the scroll
 * delta read its separate `mouse`. The only write made here is the text-entry flag, which in turn
 * silences the keyboard axes.
 */
#include "engine/input/Input.h"

#include "engine/base/Error.h"
#include "engine/input/InputState.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float kMouseAxisScale = 0.1f;

// An unknown button reads as neither held, pressed nor released, whereas `InputQueue` fails for
// the same number.
ButtonState PointerButton(int button) {
    if (button < 0 || button >= MouseState::kButtonCount) return {};
    return InputState::Get().pointer.buttons[button];
}

float KeyAxis(KeyCode less, KeyCode alsoLess, KeyCode more, KeyCode alsoMore) {
    // Keeps typing "wasd" into a field from also steering; `GetKey` itself still reports those
    // keys.
    if (Input::isEnteringText()) return 0;
    const bool isLess = Input::GetKey(less) || Input::GetKey(alsoLess);
    const bool isMore = Input::GetKey(more) || Input::GetKey(alsoMore);
    // Opposite directions cancel: with A and D both held this is 1 - 1 = 0, with A alone 0 - 1 =
    // -1.
    return static_cast<float>(isMore - isLess);
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) Fail("There is no touch {}: the touch count is {}", index, touchCount());
    return touches()[index];
}

const std::vector<Touch>& Input::touches() {
    return InputState::Get().touches;
}

Vector2 Input::mousePosition() {
    return InputState::Get().pointer.position;
}

bool Input::GetMouseButton(int button) {
    return PointerButton(button).isHeld;
}

bool Input::GetMouseButtonDown(int button) {
    return PointerButton(button).wentDown;
}

bool Input::GetMouseButtonUp(int button) {
    return PointerButton(button).wentUp;
}

Vector2 Input::mouseScrollDelta() {
    return mouse().scroll;
}

const MouseState& Input::mouse() {
    return InputState::Get().mouse;
}

bool Input::GetKey(KeyCode key) {
    return InputState::Get().Key(key).isHeld;
}

bool Input::GetKeyDown(KeyCode key) {
    return InputState::Get().Key(key).wentDown;
}

bool Input::GetKeyUp(KeyCode key) {
    return InputState::Get().Key(key).wentUp;
}

bool Input::anyKey() {
    const InputState& state = InputState::Get();
    // Buttons come from `pointer`, as in `GetMouseButton`, not from the real mouse alone.
    return std::ranges::any_of(state.keys, [](const auto& entry) { return entry.second.isHeld; }) ||
           std::ranges::any_of(state.pointer.buttons, &ButtonState::isHeld);
}

float Input::GetAxis(const std::string& name) {
    if (name == "Horizontal") return KeyAxis(KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D);
    if (name == "Vertical") return KeyAxis(KeyCode::Down, KeyCode::S, KeyCode::Up, KeyCode::W);
    const MouseState& pointer = InputState::Get().pointer;
    // A move of 25 pixels in this frame reads as 2.5, so the mouse axes are not limited to -1 to
    // 1.
    if (name == "Mouse X") return pointer.delta.x * kMouseAxisScale;
    if (name == "Mouse Y") return pointer.delta.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return pointer.scroll.y * kMouseAxisScale;
    return 0;
}

std::string Input::typedText() {
    std::string text;
    // Key presses are lost here: "a", Backspace, "b" gives "ab". Editing code needs `keystrokes`
    // to apply them in order.
    for (const Keystroke& keystroke : keystrokes()) text += keystroke.text;
    return text;
}

std::string Input::compositionText() {
    return InputState::Get().composition;
}

const std::vector<Keystroke>& Input::keystrokes() {
    return InputState::Get().keystrokes;
}

bool Input::isEnteringText() {
    return InputState::Get().isEnteringText;
}

void Input::set_isEnteringText(bool value) {
    InputState& state = InputState::Get();
    state.isEnteringText = value;
    // Drops the unfinished composition, so that `compositionText` doesn't carry it into the next
    // field.
    if (!value) state.composition.clear();
}

} // namespace Engine
