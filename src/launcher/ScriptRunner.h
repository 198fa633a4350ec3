#pragma once

#include "engine/base/Markers.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

/// Runs the file of --script or --drive as a coroutine, resumed once per frame after the components' update hooks.
/// When the file returns the application quits with code 0; when it fails, with a logged traceback and code 1. When the
/// client stops before either, a warning names the file.
class HOST_ONLY ScriptRunner {
public:
    /// The file begins in the first frame that the script host's runtime is there for from its beginning, and gets
    /// `arguments` as `...`, once `preparation` has ended. Throws when it cannot be read.
    static void Start(const std::string& path, const std::vector<std::string>& arguments,
                      Engine::RoutineHandle preparation = {});
};
