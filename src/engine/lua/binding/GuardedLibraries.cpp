// The parts of Lua's own libraries that would let a script reach inside a C function's upvalues or frame, a userdata's
// user value or Lua's registry, hand Lua a compiled chunk, which it runs unchecked, or call native code as if it were
// Lua's: any of these can end the process. Each guard takes its arguments as Lua's own function does, in the same
// order and with the same errors, and refuses only what it exists to refuse. Everything else of those libraries stays
// as it is.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

#include <cstring>
#include <string>

namespace Engine::Detail {
namespace {

/// Calls the library's function, upvalue 1, with the arguments, and gives all that it returns.
int CallLibrary(lua_State* lua) {
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

/// A number argument as Lua's debug library reads one: any number with an integer value, or a string that converts to
/// one, cut to an int as Lua cuts it.
int IntegerArgument(lua_State* lua, int index) {
    return static_cast<int>(luaL_checkinteger(lua, index));
}

/// Of a C function, a table upvalue is shown as a copy, which a script may change as it likes, and a pointer not at
/// all: the binding's closures keep their member tables, saved keys and types there.
int ReadUpvalue(lua_State* lua) {
    const int number = IntegerArgument(lua, 2);
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    const char* name = lua_getupvalue(lua, 1, number);
    if (!name) return 0;
    if (lua_iscfunction(lua, 1) && lua_type(lua, -1) == LUA_TLIGHTUSERDATA) {
        lua_pop(lua, 1);
        lua_pushnil(lua);
    } else if (lua_iscfunction(lua, 1) && lua_type(lua, -1) == LUA_TTABLE) {
        const int original = lua_gettop(lua);
        lua_newtable(lua);
        for (lua_pushnil(lua); lua_next(lua, original);) {
            lua_pushvalue(lua, -2);
            lua_insert(lua, -2);
            lua_rawset(lua, original + 1);
        }
        lua_remove(lua, original);
    }
    lua_pushstring(lua, name);
    lua_insert(lua, -2);
    return 2;
}

/// A C function's upvalues are its own. One that it does not have is not written, as Lua writes none.
int WriteUpvalue(lua_State* lua) {
    luaL_checkany(lua, 3);
    const int number = IntegerArgument(lua, 2);
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    if (lua_iscfunction(lua, 1) && lua_getupvalue(lua, 1, number))
        return luaL_error(lua, "debug.setupvalue: a host function's upvalues are its own");
    const char* name = lua_setupvalue(lua, 1, number);
    if (!name) return 0;
    lua_pushstring(lua, name);
    return 1;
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

/// A userdata's user value is its own: the binding's values keep there the object that they point into.
int WriteUserValue(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TUSERDATA);
    luaL_checkany(lua, 2);
    return luaL_error(lua, "debug.setuservalue: a host value's is its own");
}

/// The thread whose frames the arguments name, and the number of arguments before its level.
lua_State* ThreadArgument(lua_State* lua, int& before) {
    before = lua_type(lua, 1) == LUA_TTHREAD ? 1 : 0;
    return before ? lua_tothread(lua, 1) : lua;
}

/// Finds the frame at the level that argument `index` gives, as Lua's library does; a C function's frame holds the
/// values that it works on, which it trusts, so it counts as a host function's.
bool FindFrame(lua_State* lua, lua_State* thread, int index, lua_Debug& frame, bool& isHost) {
    if (!lua_getstack(thread, IntegerArgument(lua, index), &frame)) return false;
    lua_getinfo(thread, "S", &frame);
    isHost = frame.what[0] == 'C';
    return true;
}

/// Room for one value moved from one thread to the other.
void MakeRoom(lua_State* lua, lua_State* thread) {
    if (thread != lua && !lua_checkstack(thread, 1)) luaL_error(lua, "stack overflow");
}

/// A host function's frame shows no locals.
int ReadLocal(lua_State* lua) {
    int before = 0;
    lua_State* thread = ThreadArgument(lua, before);
    const int number = IntegerArgument(lua, before + 2);
    // Of a function rather than a level, only the names of a Lua function's parameters.
    if (lua_isfunction(lua, before + 1)) {
        lua_pushvalue(lua, before + 1);
        lua_pushstring(lua, lua_getlocal(lua, nullptr, number));
        return 1;
    }
    lua_Debug frame;
    bool isHost = false;
    if (!FindFrame(lua, thread, before + 1, frame, isHost)) return luaL_argerror(lua, before + 1, "level out of range");
    MakeRoom(lua, thread);
    const char* name = isHost ? nullptr : lua_getlocal(thread, &frame, number);
    if (!name) {
        lua_pushnil(lua);
        return 1;
    }
    lua_xmove(thread, lua, 1);
    lua_pushstring(lua, name);
    lua_insert(lua, -2);
    return 2;
}

int WriteLocal(lua_State* lua) {
    int before = 0;
    lua_State* thread = ThreadArgument(lua, before);
    lua_Debug frame;
    bool isHost = false;
    const bool isFound = FindFrame(lua, thread, before + 1, frame, isHost);
    const int number = IntegerArgument(lua, before + 2);
    if (!isFound) return luaL_argerror(lua, before + 1, "level out of range");
    luaL_checkany(lua, before + 3);
    if (isHost) return luaL_error(lua, "debug.setlocal: a host function's locals are its own");
    lua_settop(lua, before + 3);
    MakeRoom(lua, thread);
    lua_xmove(lua, thread, 1);
    const char* name = lua_setlocal(thread, &frame, number);
    if (!name) lua_pop(thread, 1);
    lua_pushstring(lua, name);
    return 1;
}

/// The mode that lets Lua load text alone: the one asked for without "b". A text chunk given as a string keeps the mode
/// that was asked for, so that a mode without "t" refuses it in Lua's own words.
void TakeTextAlone(lua_State* lua, int modeIndex, const char* mode, bool isText) {
    std::string text = mode;
    if (!isText) std::erase(text, 'b');
    lua_pushlstring(lua, text.data(), text.size());
    if (lua_gettop(lua) > modeIndex) lua_replace(lua, modeIndex);
}

/// Calls the library's loader with the mode at `modeIndex` made to take text alone, keeping an absent environment
/// absent.
int LoadText(lua_State* lua, int modeIndex, const char* mode, bool isText) {
    if (lua_gettop(lua) < modeIndex) lua_settop(lua, modeIndex - 1);
    TakeTextAlone(lua, modeIndex, mode, isText);
    return CallLibrary(lua);
}

int Load(lua_State* lua) {
    size_t length = 0;
    const char* chunk = lua_tolstring(lua, 1, &length);
    const char* mode = luaL_optstring(lua, 3, "bt");
    if (chunk) {
        luaL_optstring(lua, 2, chunk);
    } else {
        luaL_optstring(lua, 2, "=(load)");
        luaL_checktype(lua, 1, LUA_TFUNCTION);
    }
    const bool isText = chunk && (length == 0 || chunk[0] != LUA_SIGNATURE[0]);
    return LoadText(lua, 3, mode, isText);
}

int LoadFile(lua_State* lua) {
    luaL_optstring(lua, 1, nullptr);
    return LoadText(lua, 2, luaL_optstring(lua, 2, "bt"), false);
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

/// The file that `package[pathName]` gives for the module, as the library's searchers find it, or null with the
/// message of the files tried on top. Upvalue 1 is the package table and upvalue 2 the library's `searchpath`, so that
/// a script that changes or removes the globals changes neither.
const char* FindModuleFile(lua_State* lua, const char* name, const char* pathName) {
    lua_getfield(lua, lua_upvalueindex(1), pathName);
    const char* path = lua_tostring(lua, -1);
    if (!path) luaL_error(lua, "'package.%s' must be a string", pathName);
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_pushstring(lua, name);
    lua_pushstring(lua, path);
    lua_call(lua, 2, 2);
    if (lua_isnil(lua, -2)) return nullptr;
    lua_pop(lua, 1);
    return lua_tostring(lua, -1);
}

/// As the library's searcher of Lua files on `package.path`, for text alone.
int SearchTextFile(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 1);
    const char* file = FindModuleFile(lua, name, "path");
    if (!file) return 1;
    if (luaL_loadfilex(lua, file, "t") != LUA_OK)
        return luaL_error(lua, "error loading module '%s' from file '%s':\n\t%s", lua_tostring(lua, 1), file,
                          lua_tostring(lua, -1));
    lua_pushstring(lua, file);
    return 2;
}

/// The client exports no Lua API, so no library built for Lua can load, and anything else that `package.loadlib` or
/// the searchers of C libraries would open would be native code called as if it were Lua's.
constexpr const char* kNoCLibraries = "this client loads no C libraries";

/// As the library's, for a library that it cannot open.
int LoadLibrary(lua_State* lua) {
    const char* path = luaL_checkstring(lua, 1);
    luaL_checkstring(lua, 2);
    lua_pushnil(lua);
    lua_pushfstring(lua, "%s: %s", path, kNoCLibraries);
    lua_pushliteral(lua, "open");
    return 3;
}

/// In place of the searchers of C libraries, the second of which, upvalue 1, looks for the root of a dotted name and
/// for a name without a dot has nothing to say.
int SearchCLibrary(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 1);
    if (lua_toboolean(lua, lua_upvalueindex(1))) {
        const char* dot = std::strchr(name, '.');
        if (!dot) return 0;
        lua_pushlstring(lua, name, dot - name);
        name = lua_tostring(lua, -1);
    }
    lua_pushfstring(lua, "\n\tno C library for module '%s': %s", name, kNoCLibraries);
    return 1;
}

/// Replaces `debug[name]` by `guard`.
void GuardDebug(lua_State* lua, const char* name, lua_CFunction guard) {
    lua_getglobal(lua, "debug");
    lua_pushcfunction(lua, guard);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 1);
}

/// Replaces the global by `guard` over the original, which it finds as upvalue 1.
void GuardGlobal(lua_State* lua, const char* name, lua_CFunction guard) {
    lua_getglobal(lua, name);
    lua_pushcclosure(lua, guard, 1);
    lua_setglobal(lua, name);
}

/// The library's searchers are, in order, of `package.preload`, of Lua files, of C libraries and of the C library of a
/// name's root.
void GuardPackage(lua_State* lua) {
    constexpr int kLuaFileSearcher = 2, kCSearcher = 3, kCRootSearcher = 4;
    lua_getglobal(lua, "package");
    const int package = lua_gettop(lua);
    lua_pushcfunction(lua, LoadLibrary);
    lua_setfield(lua, package, "loadlib");
    lua_getfield(lua, package, "searchers");
    lua_pushvalue(lua, package);
    lua_getfield(lua, package, "searchpath");
    lua_pushcclosure(lua, SearchTextFile, 2);
    lua_rawseti(lua, -2, kLuaFileSearcher);
    for (const int position : {kCSearcher, kCRootSearcher}) {
        lua_pushboolean(lua, position == kCRootSearcher);
        lua_pushcclosure(lua, SearchCLibrary, 1);
        lua_rawseti(lua, -2, position);
    }
    lua_settop(lua, package - 1);
}

} // namespace

void GuardLibraries(lua_State* lua) {
    GuardDebug(lua, "getupvalue", ReadUpvalue);
    GuardDebug(lua, "setupvalue", WriteUpvalue);
    GuardDebug(lua, "getlocal", ReadLocal);
    GuardDebug(lua, "setlocal", WriteLocal);
    GuardDebug(lua, "setuservalue", WriteUserValue);
    GuardDebug(lua, "getregistry", ReadRegistry);
    GuardGlobal(lua, "load", Load);
    GuardGlobal(lua, "loadfile", LoadFile);
    lua_register(lua, "dofile", DoFile);
    GuardPackage(lua);
}

} // namespace Engine::Detail
