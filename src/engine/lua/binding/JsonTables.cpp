// JSON values as plain Lua values.

#include "engine/base/Json.h"
#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

#include <algorithm>

namespace Engine::Detail {
namespace {

// luaL_tolstring pushes a text of its own and leaves the value as it is. Converting a number key
// in place would confuse a lua_next that is under way.
std::string TextAt(lua_State* lua, int index) {
    size_t length = 0;
    const char* text = luaL_tolstring(lua, index, &length);
    std::string result(text, length);
    lua_pop(lua, 1);
    return result;
}

/// Whether the keys are exactly 1 to n, for an n above 0.
bool IsArray(lua_State* lua, int index) {
    // With holes the length may be any border. For keys 1 and 3 it may be 3, but then two keys are
    // too few, or 1, but then key 3 is out of range.
    const auto length = static_cast<lua_Integer>(lua_rawlen(lua, index));
    lua_Integer keys = 0;
    bool fits = true;
    for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1), ++keys)
        fits = fits && lua_isinteger(lua, -2) && lua_tointeger(lua, -2) >= 1 && lua_tointeger(lua, -2) <= length;
    // An empty table has length 0 and so becomes an empty object, not an array.
    return fits && keys == length && length > 0;
}

Json ReadTable(lua_State* lua, int index, int depth) {
    // A table that contains itself would recurse without end; the depth limit is what stops it.
    if (depth >= Json::kMaxDepth) throw Mismatch("is nested too deeply, or contains itself");
    luaL_checkstack(lua, LUA_MINSTACK, nullptr);
    if (IsArray(lua, index)) {
        Json::Array items;
        for (size_t position = 1; position <= lua_rawlen(lua, index); ++position, lua_pop(lua, 1)) {
            lua_rawgeti(lua, index, static_cast<lua_Integer>(position));
            items.push_back(ReadJson(lua, lua_gettop(lua), depth + 1));
        }
        return items;
    }
    Json::Object members;
    for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1)) {
        // lua_isstring also accepts numbers, so `{[5] = true}` gives the key "5", while a boolean
        // or table as a key is refused.
        if (!lua_isstring(lua, -2)) throw Mismatch(fmt::format("has {} for a key", DescribeValue(lua, -2)));
        std::string key = TextAt(lua, lua_gettop(lua) - 1);
        members.emplace_back(std::move(key), ReadJson(lua, lua_gettop(lua), depth + 1));
    }
    // A table has no order of its own; the same table should still give the same text.
    std::ranges::sort(members, {}, &Json::Member::first);
    return members;
}

// The sign picks the accessor. 18446744073709551615 is not negative, so it is read as unsigned and
// arrives in Lua as -1.
void PushInteger(lua_State* lua, const Json& json) {
    // Numbers above the signed range keep their bits, as unsigned 64-bit members do.
    lua_pushinteger(lua, json.AsDouble() < 0 ? json.AsInt64() : static_cast<lua_Integer>(json.AsUInt64()));
}

} // namespace

// A null becomes nil, which a Lua table cannot hold: in an array it leaves a hole, and in an
// object its key is absent. So [1, null, 3] fills only positions 1 and 3.
void PushJson(lua_State* lua, const Json& json) {
    luaL_checkstack(lua, 4, "the JSON value is nested too deeply");
    switch (json.kind()) {
    case Json::Kind::Null: return lua_pushnil(lua);
    case Json::Kind::Bool: return lua_pushboolean(lua, json.AsBool());
    case Json::Kind::Integer: return PushInteger(lua, json);
    case Json::Kind::Real: return lua_pushnumber(lua, json.AsDouble());
    case Json::Kind::String: lua_pushlstring(lua, json.AsString().data(), json.AsString().size()); return;
    case Json::Kind::Array:
        lua_createtable(lua, static_cast<int>(json.size()), 0);
        for (size_t position = 0; position < json.size(); ++position) {
            PushJson(lua, json[position]);
            lua_rawseti(lua, -2, static_cast<lua_Integer>(position) + 1);
        }
        return;
    case Json::Kind::Object:
        lua_createtable(lua, 0, static_cast<int>(json.size()));
        for (const auto& [key, value] : json.AsObject()) {
            lua_pushlstring(lua, key.data(), key.size());
            PushJson(lua, value);
            lua_rawset(lua, -3);
        }
        return;
    }
}

// `index` must be absolute for a table, since ReadTable pushes keys and values while it uses it.
Json ReadJson(lua_State* lua, int index, int depth) {
    if (lua_isnoneornil(lua, index)) return nullptr;
    // Tested before the type, so that 3 stays an integer while 3.0 goes on as a real. The string
    // "3" is no integer here and stays text.
    if (lua_isinteger(lua, index)) return lua_tointeger(lua, index);
    switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(lua, index);
    case LUA_TSTRING: return TextAt(lua, index);
    case LUA_TTABLE: return ReadTable(lua, index, depth);
    default: throw Mismatch(fmt::format("holds {}, which JSON cannot", DescribeValue(lua, index)));
    }
}

} // namespace Engine::Detail
