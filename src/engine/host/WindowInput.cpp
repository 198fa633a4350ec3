#include "engine/host/WindowInput.h"

#include "engine/host/Window.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"

#include <SDL.h>

namespace Engine {
namespace {

constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_NUMLOCKCLEAR, KeyCode::NumLock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
};

KeyCode ToKeyCode(SDL_Keycode key) {
    const auto after = [](KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); };
    if (key >= 0 && key <= SDLK_DELETE) return static_cast<KeyCode>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12) return after(KeyCode::F1, key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return after(KeyCode::Keypad1, key - SDLK_KP_1);
    for (const auto& [named, code] : kNamedKeys) {
        if (named == key) return code;
    }
    return KeyCode::None;
}

void Paste() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    if (text) InputQueue::EnterText(text.get());
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const KeyCode key = ToKeyCode(event.keysym.sym);
    if (key == KeyCode::None) return;
    if (event.type == SDL_KEYUP) return InputQueue::KeyUp(key);
    InputQueue::KeyDown(key);
    if (key == KeyCode::V && (event.keysym.mod & KMOD_CTRL) && Input::isEnteringText()) Paste();
}

void MoveMouse(int x, int y, const Window& window) {
    InputQueue::MouseMove(window.ToScreenPoint(Vector2(x, y)));
}

void HandleMouseButton(const SDL_MouseButtonEvent& event, const Window& window) {
    constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    const auto button = static_cast<int>(std::ranges::find(kButtons, event.button) - kButtons);
    if (button == MouseState::kButtonCount) return;
    MoveMouse(event.x, event.y, window);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        InputQueue::MouseDown(button);
    else
        InputQueue::MouseUp(button);
}

} // namespace

void WindowInput::Handle(const SDL_Event& event, const Window& window) {
    // SDL repeats touches as mouse events and the other way round; only the real ones are taken.
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) HandleFinger(event);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) MoveMouse(event.motion.x, event.motion.y, window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) HandleMouseButton(event.button, window);
        break;
    case SDL_MOUSEWHEEL: InputQueue::Scroll({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_TEXTINPUT: InputQueue::EnterText(event.text.text); break;
    case SDL_TEXTEDITING: InputQueue::Compose(event.edit.text); break;
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST || window.isHeadless()) break;
        m_Fingers.clear();
        InputQueue::ReleaseAll();
        break;
    default: break;
    }
}

void WindowInput::FollowTextEntry() {
    if (Input::isEnteringText() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (Input::isEnteringText())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void WindowInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    auto slot = std::ranges::find(m_Fingers, std::optional<int64_t>(finger.fingerId));
    if (slot == m_Fingers.end()) {
        if (event.type != SDL_FINGERDOWN) return;
        slot = std::ranges::find(m_Fingers, std::optional<int64_t>());
        if (slot == m_Fingers.end()) slot = m_Fingers.emplace(slot);
        *slot = finger.fingerId;
    }

    const auto id = static_cast<int>(slot - m_Fingers.begin());
    const Vector2 position(finger.x * Screen::width(), (1 - finger.y) * Screen::height());
    if (event.type == SDL_FINGERDOWN) return InputQueue::TouchDown(id, position);
    InputQueue::TouchMove(id, position);
    if (event.type == SDL_FINGERUP) {
        InputQueue::TouchUp(id);
        slot->reset();
    }
}

} // namespace Engine
