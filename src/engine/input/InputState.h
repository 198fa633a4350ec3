#pragma once

#include "engine/input/Input.h"

#include <deque>
#include <map>
#include <optional>

namespace Engine {

struct HOST_ONLY InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        KeyDown,
        KeyUp,
        Text,
        Composition,
        ReleaseAll
    };

    Kind kind;
    /// The finger, button or key.
    int id = 0;
    Vector2 vector{};
    std::string text{};
};

/// The state that `InputQueue` writes and `Input` reads.
class HOST_ONLY InputState {
public:
    static InputState& Get();

    /// Forgets the last frame's changes and applies as many pending events as one frame can show.
    void BeginFrame();
    ButtonState Key(KeyCode key) const;

    std::deque<InputEvent> pending;
    std::vector<Touch> touches;
    MouseState mouse;
    /// The mouse together with the finger that stands in for it.
    MouseState pointer;
    /// Only the keys that are held or have just been released.
    std::map<KeyCode, ButtonState> keys;
    std::vector<Keystroke> keystrokes;
    std::string composition;
    bool isEnteringText = false;

private:
    void ForgetChanges();
    /// These answer false when the event has to wait for the next frame.
    bool Apply(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    bool ApplyMouseMove(Vector2 position);
    bool ApplyKeyDown(KeyCode key);
    bool ReleaseAll();
    void UpdatePointer();

    std::optional<int> m_PointerFinger;
    bool m_HasFingerMovedPointer = false;
};

} // namespace Engine
