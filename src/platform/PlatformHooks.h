#pragma once

#include "engine/scene/Routine.h"

#include <string>

/// The calls from the platform services into the start-up screens. The launcher sets them while the library loads; a
/// program without it does without the call.
struct HOST_ONLY PlatformHooks {
    /// Opens the start-up alert without buttons, and closes it.
    static inline void (*openAlert)(const std::string& title, const std::string& content) = nullptr;
    static inline void (*closeAlert)() = nullptr;
    /// Asks the player to restart the game by hand, and then quits.
    static inline Engine::Routine (*closeApplication)() = nullptr;
};
