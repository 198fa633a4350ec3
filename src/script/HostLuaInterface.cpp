#include "script/HostLuaInterface.h"

#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

GameStatic<HostLuaInterface::Language> s_Language;

} // namespace

std::string HostLuaInterface::GetLanguage(int id) {
    return *s_Language ? (*s_Language)(id) : "⊙";
}

void HostLuaInterface::InitAllInterface(LuaRuntime& runtime) {
    *s_Language = runtime.globals()->Get<Language>("get_lan");
}

void HostLuaInterface::UnAllInterface() {
    *s_Language = nullptr;
}
