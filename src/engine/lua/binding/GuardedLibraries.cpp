// The parts of Lua's own libraries that would let a script reach inside the host's functions and values or Lua's
// registry, or hand Lua a compiled chunk, which it runs unchecked: any of these can end the process. Everything else
// of those libraries stays as it is.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

#include <climits>

namespace Engine::Detail {
namespace {

/// Calls the library's function, upvalue 1, with the arguments, and gives all that it returns.
int CallLibrary(lua_State* lua) {
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

/// A host function's upvalues hold what it trusts: its member table, its saved keys, its type.
int RefuseHostFunction(lua_State* lua) {
    if (lua_iscfunction(lua, 1))
        return luaL_error(lua, "%s: a host function's upvalues are its own", lua_tostring(lua, lua_upvalueindex(2)));
    return CallLibrary(lua);
}

/// Of a host function, a table upvalue is shown as a copy, which a script may change as it likes, and a pointer not at
/// all.
int ReadUpvalue(lua_State* lua) {
    const bool isOfHost = lua_iscfunction(lua, 1);
    CallLibrary(lua);
    if (!isOfHost || lua_gettop(lua) < 2) return lua_gettop(lua);
    if (lua_type(lua, 2) == LUA_TLIGHTUSERDATA) {
        lua_pushnil(lua);
        lua_replace(lua, 2);
    } else if (lua_type(lua, 2) == LUA_TTABLE) {
        lua_newtable(lua);
        const int copy = lua_gettop(lua);
        for (lua_pushnil(lua); lua_next(lua, 2);) {
            lua_pushvalue(lua, -2);
            lua_insert(lua, -2);
            lua_rawset(lua, copy);
        }
        lua_replace(lua, 2);
    }
    return 2;
}

/// The registry holds what Lua and the host trust: the global table, the main thread, the free list of the references
/// that the host holds, and the binding's own tables at their addresses. A script is shown a copy of it, which it may
/// change as it likes, without the binding's tables.
int ReadRegistry(lua_State* lua) {
    luaL_checkstack(lua, 4, "debug.getregistry");
    lua_newtable(lua);
    const int copy = lua_gettop(lua);
    for (lua_pushnil(lua); lua_next(lua, LUA_REGISTRYINDEX);) {
        if (lua_type(lua, -2) == LUA_TLIGHTUSERDATA) {
            lua_pop(lua, 1);
            continue;
        }
        lua_pushvalue(lua, -2);
        lua_insert(lua, -2);
        lua_rawset(lua, copy);
    }
    return 1;
}

/// A host value's user value keeps the object that the value points into alive.
int RefuseUserdata(lua_State* lua) {
    if (lua_type(lua, 1) == LUA_TUSERDATA) return luaL_error(lua, "debug.setuservalue: a host value's is its own");
    return CallLibrary(lua);
}

/// Whether the level that the arguments name is a host function's frame, whose locals are the values that it works
/// on. A level of the calling thread is made one more, since the library's function, called from here, counts this
/// one too.
bool NamesHostFrame(lua_State* lua) {
    const bool isOfThread = lua_type(lua, 1) == LUA_TTHREAD;
    lua_State* thread = isOfThread ? lua_tothread(lua, 1) : lua;
    const int levelIndex = isOfThread ? 2 : 1;
    if (!lua_isinteger(lua, levelIndex)) return false;
    const lua_Integer level = lua_tointeger(lua, levelIndex);
    lua_Debug frame;
    if (level >= 0 && level <= INT_MAX && lua_getstack(thread, int(level), &frame) &&
        lua_getinfo(thread, "S", &frame) && frame.what[0] == 'C')
        return true;
    if (thread == lua && level > 0 && level < INT_MAX) {
        lua_pushinteger(lua, level + 1);
        lua_replace(lua, levelIndex);
    }
    return false;
}

/// A host function's frame shows no locals.
int ReadLocal(lua_State* lua) {
    if (!NamesHostFrame(lua)) return CallLibrary(lua);
    lua_pushnil(lua);
    return 1;
}

int WriteLocal(lua_State* lua) {
    if (NamesHostFrame(lua))
        return luaL_error(lua, "%s: a host function's locals are its own", lua_tostring(lua, lua_upvalueindex(2)));
    return CallLibrary(lua);
}

/// Calls the library's loader with `mode` "t" at `modeIndex`, keeping an absent environment absent.
int LoadText(lua_State* lua, int modeIndex) {
    if (lua_gettop(lua) < modeIndex) lua_settop(lua, modeIndex - 1);
    lua_pushliteral(lua, "t");
    if (lua_gettop(lua) > modeIndex) lua_replace(lua, modeIndex);
    return CallLibrary(lua);
}

int Load(lua_State* lua) {
    return LoadText(lua, 3);
}

int LoadFile(lua_State* lua) {
    return LoadText(lua, 2);
}

int ReturnAll(lua_State* lua, int, lua_KContext) {
    return lua_gettop(lua) - 1;
}

int DoFile(lua_State* lua) {
    const char* name = luaL_optstring(lua, 1, nullptr);
    lua_settop(lua, 1);
    if (luaL_loadfilex(lua, name, "t") != LUA_OK) return lua_error(lua);
    lua_callk(lua, 0, LUA_MULTRET, 0, ReturnAll);
    return ReturnAll(lua, LUA_OK, 0);
}

/// As the library's searcher of Lua files on `package.path`, for text alone.
int SearchTextFile(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 1);
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "searchpath");
    lua_pushvalue(lua, 1);
    lua_getfield(lua, -3, "path");
    lua_call(lua, 2, 2);
    if (lua_isnil(lua, -2)) return 1;
    const char* file = lua_tostring(lua, -2);
    if (luaL_loadfilex(lua, file, "t") != LUA_OK)
        return luaL_error(lua, "error loading module '%s' from file '%s':\n\t%s", name, file, lua_tostring(lua, -1));
    lua_pushstring(lua, file);
    return 2;
}

/// Replaces `table[name]` by `guard` over the original, which it finds as upvalue 1 and its own name as upvalue 2.
void Guard(lua_State* lua, const char* table, const char* name, lua_CFunction guard) {
    lua_getglobal(lua, table);
    lua_getfield(lua, -1, name);
    lua_pushfstring(lua, "%s.%s", table, name);
    lua_pushcclosure(lua, guard, 2);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 1);
}

void GuardGlobal(lua_State* lua, const char* name, lua_CFunction guard) {
    lua_getglobal(lua, name);
    lua_pushcclosure(lua, guard, 1);
    lua_setglobal(lua, name);
}

/// The library's searcher of Lua files is the second of `package.searchers`.
void GuardSearcher(lua_State* lua) {
    constexpr int kLuaFileSearcher = 2;
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "searchers");
    lua_pushcfunction(lua, SearchTextFile);
    lua_rawseti(lua, -2, kLuaFileSearcher);
    lua_pop(lua, 2);
}

} // namespace

void GuardLibraries(lua_State* lua) {
    Guard(lua, "debug", "getupvalue", ReadUpvalue);
    Guard(lua, "debug", "setupvalue", RefuseHostFunction);
    Guard(lua, "debug", "getlocal", ReadLocal);
    Guard(lua, "debug", "setlocal", WriteLocal);
    Guard(lua, "debug", "setuservalue", RefuseUserdata);
    Guard(lua, "debug", "getregistry", ReadRegistry);
    GuardGlobal(lua, "load", Load);
    GuardGlobal(lua, "loadfile", LoadFile);
    lua_register(lua, "dofile", DoFile);
    GuardSearcher(lua);
}

} // namespace Engine::Detail
