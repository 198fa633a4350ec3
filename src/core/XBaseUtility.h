#pragma once

#include "engine/base/Json.h"
#include "engine/base/Ref.h"

#include <string_view>

namespace Engine {
class LuaTable;
}

/// Tests on asset and object names, and host maps as script tables.
class XBaseUtility {
public:
    /// Both hold in either direction: whichever text is shorter must end, or start, the other.
    static bool EndsWithEx(std::string_view a, std::string_view b) { return a.ends_with(b) || b.ends_with(a); }
    static bool StartsWithEx(std::string_view a, std::string_view b) { return a.starts_with(b) || b.starts_with(a); }

    /// A new table with the members of a JSON object; none for any other value, and while there is no script runtime.
    static Ref<Engine::LuaTable> ToLuaTable(const Engine::Json& map);
};
