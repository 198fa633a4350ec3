#pragma once

#include "engine/base/Event.h"
#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// The running program: what it is, and what the system tells it. All of it returns to its defaults at shut-down.
class Application {
public:
    /// The version of the build, such as "1.0.0".
    static std::string version();
    HOST_ONLY static void OverrideVersion(const std::string& version);
    /// The package name.
    static std::string identifier();
    static std::string productName();

    /// Whether developer features are on. Never in a shipping build.
    static bool isDebugBuild();
    HOST_ONLY static void SetDebugBuild(bool debugBuild);

    /// Whether the application is in the background. Frames go on meanwhile.
    static bool isPaused();
    static bool isFocused();

    /// Raised after the components' hooks. A listener's failure is logged.
    static Event<void(bool paused)>& onPause();
    static Event<void(bool focused)>& onFocus();
    static Event<void()>& onLowMemory();
    /// Raised once after the last frame, while everything still exists.
    static Event<void()>& onQuit();

    /// For the window, the phone and tests. The first two do nothing unless the state changes. Pausing saves the
    /// preferences, since a phone may end a paused application without a word.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyLowMemory();
    HOST_ONLY static void NotifyQuit();

    /// Ends the main loop after this frame. The first code other than 0 becomes the process's exit code.
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    static int exitCode();
};

} // namespace Engine
