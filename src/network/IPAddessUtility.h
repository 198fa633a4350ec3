#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class LuaTable;
}

/// Two queries that scripts make about the device.
class IPAddessUtility : public Engine::Behaviour {
public:
    /// 2 on Android, 1 elsewhere.
    static int GetPlatform();
    /// Always "": nothing is sent.
    static std::string GetIpAssress(const Ref<Engine::LuaTable>& table);
};
