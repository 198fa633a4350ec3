/*
 * Copies log settings into global tables of the Lua scripts. Both refresh methods ask
 * ScriptGlobals for the globals and return quietly on null, while LoggerTable fails when its table
 * is missing. Nothing is sent until a method is called, so a changed field needs another
 * RefreshLua.
 */
#include "world/EntityLoggerComponent.h"

#include "engine/lua/LuaRuntime.h"
#include "script/LuaEnvironment.h"

using namespace Engine;

namespace BigWorld {
namespace {

Ref<LuaTable> ScriptGlobals() {
    const Ref<LuaRuntime> runtime = LuaEnvironment::LuaEnv();
    return runtime && LuaEnvironment::Instance() ? runtime->globals() : nullptr;
}

Ref<LuaTable> LoggerTable(const LuaTable& globals) {
    const auto logger = globals.Get<Ref<LuaTable>>("GEntityLogger");
    if (!logger) Fail("EntityLoggerComponent: the scripts have no global table GEntityLogger");
    return logger;
}

} // namespace

void EntityLoggerComponent::RefreshLua() const {
    const Ref<LuaTable> globals = ScriptGlobals();
    if (!globals) return;
    const Ref<LuaTable> logger = LoggerTable(*globals);
    logger->Set("fightBroascatLevel", int(fightBroascatLevel));
    logger->Set("buffBroascatLevel", int(buffBroascatLevel));
    logger->Set("entityFSMLevel", int(entityFSMLevel));
    logger->Set("entityESKillLevel", int(entityESKillLevel));
    logger->Set("entityNormalLevel", int(entityNormalLevel));
    logger->Set("behaviourLevel", int(behaviourLevel));
    if (const auto fight = globals->Get<Ref<LuaTable>>("GFightDefine")) fight->Set("debug_skill_area_draw", fightGizom);
}

void EntityLoggerComponent::RefreshFilterLua(const std::vector<int>& ids) const {
    const Ref<LuaTable> globals = ScriptGlobals();
    if (!globals) return;
    // The ids become keys, so 5 and 9 give a table with [5] = true and [9] = true, and a duplicate
    // changes nothing. With no ids the table is null, but the loop below then has no turn that
    // would use it.
    const Ref<LuaTable> filter = ids.empty() ? nullptr : globals->NewTable();
    for (const int id : ids) filter->Set(id, true);
    LoggerTable(*globals)->Set("filterIds", filter);
}

} // namespace BigWorld
