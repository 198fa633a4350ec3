/*
 * Keeps what the program has been told about its state and passes changes on to listeners. Pause,
 * focus and quit are recorded first, then given to Frame, then raised as events, so hooks and
 * listeners that ask see the new state. Quit only sets a flag and a code; the main loop reads the
 * flag between frames and calls NotifyQuit after the last one.
 */
#include "engine/host/Application.h"

#include "engine/host/Preferences.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"

namespace Engine {

namespace {

#ifdef RUDAR_SHIPPING
constexpr bool kShipping = true;
#else
constexpr bool kShipping = false;
#endif

struct State {
    std::string version = RUDAR_VERSION;
    bool debugBuild = false;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int exitCode = 0;
};

struct Events {
    Event<void(bool)> onPause;
    Event<void(bool)> onFocus;
    Event<void()> onLowMemory;
    Event<void()> onQuit;
};

EngineStatic<State, ShutdownStage::Host> s_State;
// Listeners may be script functions, so they go before the scripts do.
EngineStatic<Events, ShutdownStage::Facilities> s_Events;

} // namespace

std::string Application::version() {
    return s_State->version;
}
void Application::OverrideVersion(const std::string& version) {
    s_State->version = version;
}
std::string Application::identifier() {
    return "com.rudar.client";
}
std::string Application::productName() {
    return "RUdar";
}

// In a shipping build the constant decides, and the stored flag has no effect.
bool Application::isDebugBuild() {
    return !kShipping && s_State->debugBuild;
}
void Application::SetDebugBuild(bool debugBuild) {
    s_State->debugBuild = debugBuild;
}

bool Application::isPaused() {
    return s_State->paused;
}
bool Application::isFocused() {
    return s_State->focused;
}

Event<void(bool)>& Application::onPause() {
    return s_Events->onPause;
}
Event<void(bool)>& Application::onFocus() {
    return s_Events->onFocus;
}
Event<void()>& Application::onLowMemory() {
    return s_Events->onLowMemory;
}
Event<void()>& Application::onQuit() {
    return s_Events->onQuit;
}

void Application::NotifyPause(bool paused) {
    // Stores the new value and compares the old one in a single step, so a repeated notice ends
    // here.
    if (std::exchange(s_State->paused, paused) == paused) return;
    Frame::NotifyPause(paused);
    Guarded(nullptr, "Application.onPause", [paused] { onPause()(paused); });
    // Comes after the listeners, so that preferences they change are saved too, and has its own
    // guard, so that a listener's failure does not prevent it.
    if (paused) Guarded(nullptr, "Preferences.Save", &Preferences::Save);
}

void Application::NotifyFocus(bool focused) {
    if (std::exchange(s_State->focused, focused) == focused) return;
    Frame::NotifyFocus(focused);
    Guarded(nullptr, "Application.onFocus", [focused] { onFocus()(focused); });
}

void Application::NotifyLowMemory() {
    Guarded(nullptr, "Application.onLowMemory", [] { onLowMemory()(); });
}

void Application::NotifyQuit() {
    // The loop can also end by a signal or its frame limit, without a call to Quit.
    s_State->quitting = true;
    Frame::NotifyQuit();
    Guarded(nullptr, "Application.onQuit", [] { onQuit()(); });
}

void Application::Quit(int exitCode) {
    s_State->quitting = true;
    // Quit(0), Quit(3) and Quit(5) in turn leave 3.
    if (s_State->exitCode == 0) s_State->exitCode = exitCode;
}

bool Application::isQuitting() {
    return s_State->quitting;
}
int Application::exitCode() {
    return s_State->exitCode;
}

} // namespace Engine
