#pragma once

#include "engine/base/Vector2.h"
#include "engine/input/KeyCode.h"

#include <string>

namespace Engine {

/// The one way into `Input`, for the window and for scripts that play the client alike.
///
/// Events take effect at the start of the next frame, in order. One that would hide an earlier event of that frame
/// (the release of a finger that has only just come down) waits for the frame after, with all that follow it, so
/// even the quickest tap is seen. Positions are screen pixels from the bottom-left corner.
class InputQueue {
public:
    /// Fails for a negative `fingerId`. Events for a finger that is not down are dropped, and a second `TouchDown`
    /// counts as a move.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    /// Lifts the finger where it is.
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);

    static void MouseMove(Vector2 position);
    /// Fails unless `button` is 0 (left), 1 (right) or 2 (middle).
    static void MouseDown(int button);
    static void MouseUp(int button);
    static void Scroll(Vector2 notches);

    /// Pressing a key that is already held is a repeat, which only text entry sees.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void EnterText(const std::string& text);
    static void Compose(const std::string& text);

    /// Cancels every touch and releases every key and button, as when the window loses the focus.
    static void ReleaseAll();
};

} // namespace Engine
