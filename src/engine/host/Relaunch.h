#pragma once

#include "engine/base/Markers.h"

#include <chrono>

namespace Engine {

/// Starts the program anew in place of this process, once the engine has shut down in good order.
class HOST_ONLY Relaunch {
public:
    static void Request(std::chrono::milliseconds delay);
    /// For the very end of `main`. After a request it returns only when the program cannot be started, with false.
    static bool RunIfRequested(char** arguments);
};

} // namespace Engine
