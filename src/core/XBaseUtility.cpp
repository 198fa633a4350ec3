#include "core/XBaseUtility.h"

#include "engine/lua/LuaRuntime.h"

Ref<Engine::LuaTable> XBaseUtility::ToLuaTable(const Engine::Json& map) {
    const Ref<Engine::LuaRuntime> runtime = Engine::LuaRuntime::Current();
    return runtime && map.IsObject() ? runtime->FromJson(map).As<Engine::LuaTable>() : nullptr;
}
