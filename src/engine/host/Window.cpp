#include "engine/host/Window.h"

#include "engine/base/Error.h"
#include "engine/host/Application.h"
#include "engine/host/desktop/DeviceProfile.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Picture.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace Engine {
namespace {

constexpr const char* kOffScreenDriver = "offscreen";
/// Before the input facility reads its queue.
constexpr int kEventOrder = -100;
/// The share of the light that is left at brightness 0.
constexpr float kDimmest = 0.2f;

Window* s_Current = nullptr;

void TakeWindowEvents() {
    if (s_Current) s_Current->TakeEvents();
}

void PresentWindow() {
    if (s_Current) s_Current->Present();
}

const FrameTask s_TakeEvents(Phase::Input, &TakeWindowEvents, kEventOrder);
const FrameTask s_Present(Phase::Present, &PresentWindow);

/// Graphics drivers do not free their statics when they are unloaded, so each context would leak them anew.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    const auto note = [](dl_phdr_info* library, size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(note, &libraries);
    for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

/// Looking for a display where none is named only makes the system's libraries complain.
bool MayHaveDisplay() {
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
}

void StartVideo(bool headless) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!headless && MayHaveDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffScreenDriver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start the video system: {}", SDL_GetError());
}

} // namespace

Window::Window(const WindowOptions& options) : m_Width(options.width), m_Height(options.height) {
    if (s_Current) Fail("a window is already open");
    Screen::SetResolution(options.width, options.height);
    try {
        Open(options);
    } catch (...) {
        Close();
        throw;
    }
    KeepDriverLoaded();
    GraphicsDevice::Attach();
    Graphics::set_supportsImageEffects(DeviceProfile::Load().supportsImageEffects);
    s_Current = this;
}

Window::~Window() {
    s_Current = nullptr;
    SetBrightness(1);
    GraphicsDevice::Detach();
    Close();
}

Window* Window::current() {
    return s_Current;
}

Vector2 Window::ToScreenPoint(const Vector2& point) const {
    int width = m_Width;
    int height = m_Height;
    if (!m_IsHeadless) SDL_GetWindowSize(m_Window, &width, &height);
    return {point.x * float(Screen::width()) / float(std::max(width, 1)),
            (float(height) - point.y) * float(Screen::height()) / float(std::max(height, 1))};
}

void Window::SetBrightness(float brightness) {
    m_Dimmer = nullptr;
    m_Dimmed = nullptr;
    if (brightness >= 1) return;
    m_Dimmer = New<Material>(Shader::FindBuiltin("Engine/Dim"));
    m_Dimmer->SetFloat("_Brightness", std::lerp(kDimmest, 1.0f, std::max(brightness, 0.0f)));
}

Ref<RenderTexture> Window::ShownPicture() {
    if (!m_Dimmer) return Screen::backBuffer();
    if (!m_Dimmed || m_Dimmed->width() != Screen::width() || m_Dimmed->height() != Screen::height())
        m_Dimmed = New<RenderTexture>(Screen::width(), Screen::height(), 0);
    Graphics::Blit(Screen::backBuffer(), m_Dimmed, m_Dimmer);
    return m_Dimmed;
}

void Window::TakeEvents() {
    m_Input.FollowTextEntry();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Present() {
    if (m_IsHeadless) return GraphicsDevice::Flush();
    FollowSettings();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    GraphicsDevice::Present(*ShownPicture(), width, height);
    SDL_GL_SwapWindow(m_Window);
}

void Window::Open(const WindowOptions& options) {
    StartVideo(options.headless);
    m_IsHeadless = std::string_view(SDL_GetCurrentVideoDriver()) == kOffScreenDriver;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // Everything is drawn into the screen's own texture; the window only receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    m_Window = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_IsHeadless ? 1 : m_Width, m_IsHeadless ? 1 : m_Height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!m_Window) Fail("cannot open a window: {}", SDL_GetError());
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) Fail("cannot create an OpenGL ES 3 context: {}", SDL_GetError());
}

void Window::Close() {
    if (m_Context) SDL_GL_DeleteContext(m_Context);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

void Window::Handle(const SDL_Event& event) {
    m_Input.Handle(event, *this);
    switch (event.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_APP_LOWMEMORY: Application::NotifyLowMemory(); break;
    case SDL_WINDOWEVENT:
        if (!m_IsHeadless) HandleWindowEvent(event);
        break;
    default: break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: Application::NotifyPause(true); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: Application::NotifyPause(false); break;
    case SDL_WINDOWEVENT_RESIZED:
        // On a full screen the picture keeps the size that was asked for, and is stretched.
        if (m_IsFullScreen) break;
        m_Width = std::clamp(event.window.data1, 1, Picture::kMaxSide);
        m_Height = std::clamp(event.window.data2, 1, Picture::kMaxSide);
        Screen::SetResolution(m_Width, m_Height);
        break;
    default: break;
    }
}

void Window::FollowSettings() {
    if (m_IsFullScreen != Screen::fullScreen()) {
        m_IsFullScreen = Screen::fullScreen();
        SDL_SetWindowFullscreen(m_Window, m_IsFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (!m_IsFullScreen && (m_Width != Screen::width() || m_Height != Screen::height())) {
        m_Width = Screen::width();
        m_Height = Screen::height();
        SDL_SetWindowSize(m_Window, m_Width, m_Height);
    }
    const int interval = std::max(QualitySettings::vSyncCount, 0);
    if (std::exchange(m_SwapInterval, interval) != interval) SDL_GL_SetSwapInterval(interval);
}

} // namespace Engine
