#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

/// A key or mouse button in this frame. It never goes both down and up in one frame.
struct HOST_ONLY ButtonState {
    bool isHeld = false;
    bool wentDown = false;
    bool wentUp = false;
};

/// The mouse in this frame. Buttons are 0 left, 1 right and 2 middle.
struct HOST_ONLY MouseState {
    static constexpr int kButtonCount = 3;

    /// False until the mouse has first been moved or clicked.
    bool isPresent = false;
    Vector2 position;
    Vector2 delta;
    /// In notches; y is positive away from the user.
    Vector2 scroll;
    std::array<ButtonState, kButtonCount> buttons;
};

/// One step of typing: either entered `text` or a `key` that was pressed or is repeating.
struct HOST_ONLY Keystroke {
    std::string text;
    KeyCode key = KeyCode::None;
    bool shift = false;
    bool control = false;
};

/// What the player is doing in this frame. The state changes only at the start of a frame, from the events that
/// `InputQueue` has collected. Positions are screen pixels from the bottom-left corner.
class Input {
public:
    /// Fingers on the screen, oldest first, including those that were lifted in this frame.
    static int touchCount();
    /// Fails when `index` is not below `touchCount`.
    static Touch GetTouch(int index);
    HOST_ONLY static const std::vector<Touch>& touches();

    /// The first finger of a gesture stands in for the mouse and its left button in these four.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// In notches; y is positive away from the user.
    static Vector2 mouseScrollDelta();
    /// The real mouse alone, for code that handles touches itself.
    HOST_ONLY static const MouseState& mouse();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Whether any key or mouse button is held.
    static bool anyKey();

    /// The device axes: "Horizontal" and "Vertical" are -1, 0 or 1 from the arrows and W, A, S, D (0 during text
    /// entry); "Mouse X" and "Mouse Y" are a tenth of this frame's pixels and "Mouse ScrollWheel" a tenth of its
    /// notches. Any other name reads 0. On-screen controls write the axes of `VirtualInput` instead.
    static float GetAxis(const std::string& name);

    /// The text entered in this frame.
    static std::string typedText();
    /// What an input method is composing and has not entered yet.
    static std::string compositionText();
    /// This frame's text and key presses in the order they happened.
    HOST_ONLY static const std::vector<Keystroke>& keystrokes();

    /// Set while something is being edited: the window then turns on the input method or on-screen keyboard.
    static bool isEnteringText();
    static void set_isEnteringText(bool value);
};

} // namespace Engine
