#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class LuaRuntime;
}

/// Runs the file of --script or --drive as a coroutine, resumed once per frame after the components' update hooks.
/// When the file returns the application quits with code 0; when it fails, with a logged traceback and code 1.
class HOST_ONLY ScriptRunner {
public:
    /// Throws when the file cannot be read or compiled. The file gets `arguments` as `...`.
    static void Start(const Engine::Ref<Engine::LuaRuntime>& runtime, const std::string& path,
                      const std::vector<std::string>& arguments);
};
