#pragma once

#include "engine/base/Vector2.h"
#include "engine/host/WindowInput.h"
#include "engine/render/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Material;

struct HOST_ONLY WindowOptions {
    /// Draws off screen, and shows nothing.
    bool headless = false;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

/// The window and its OpenGL ES 3 context. While one is open the renderer draws, each frame begins by taking the
/// system's events, and each ends by showing the screen. There is at most one.
class HOST_ONLY Window {
public:
    /// Sets the screen's size. Without a display it is headless. Throws when no context can be had.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Null when none is open.
    static Window* current();

    bool isHeadless() const { return m_IsHeadless; }
    /// From the window's coordinates, which start at its top left, to screen pixels.
    Vector2 ToScreenPoint(const Vector2& point) const;

    /// Dims what the player sees, from 1 down to 0, where it is still just readable. Captures are not dimmed.
    void SetBrightness(float brightness);
    /// The screen as the window shows it.
    Ref<RenderTexture> ShownPicture();

    /// The frame calls these two.
    void TakeEvents();
    void Present();

private:
    void Open(const WindowOptions& options);
    void Close();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void FollowSettings();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    WindowInput m_Input;
    bool m_IsHeadless = false;
    // What the window was last told, or has last reported.
    int m_Width = 0;
    int m_Height = 0;
    bool m_IsFullScreen = false;
    int m_SwapInterval = -1;
    /// Both are empty at full brightness.
    Ref<Material> m_Dimmer;
    Ref<RenderTexture> m_Dimmed;
};

} // namespace Engine
