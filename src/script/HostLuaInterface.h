#pragma once

#include "engine/base/Event.h"

#include <string>

namespace Engine {
class LuaRuntime;
}

/// The host's handles on the script functions that it needs.
class HostLuaInterface {
public:
    using Language = Engine::Callback<std::string(int id)>;

    /// The scripts' text of that id, from their "get_lan"; "⊙" while that is not bound. Its errors reach the caller.
    static std::string GetLanguage(int id);

    HOST_ONLY static void InitAllInterface(Engine::LuaRuntime& runtime);
    static void UnAllInterface();
};
