/*
 * Implements the handles through which the host uses Lua tables, functions and coroutines. A
 * handle stores a slot of its LuaState. An operation enters the state, pushes the held value to
 * index 1 and its arguments above it, lets Lua do the work, and converts the result by its Type
 * before it leaves. Table access goes through Lua calls that honour metatables, so even a read can
 * run script code and fail. Functions also list themselves in `heldFunctions`, from which the
 * runtime tells whether the host still holds any.
 */
#include "engine/lua/LuaValue.h"

#include "engine/lua/binding/Binding.h"
#include "engine/lua/binding/Interrupt.h"

#include <lua.hpp>

namespace Engine {
namespace {

void PushArgument(lua_State* lua, const LuaArgument& argument) {
    // Makes room before each argument, since a call may pass more of them than a fresh Lua stack
    // is sure to hold.
    luaL_checkstack(lua, LUA_MINSTACK, nullptr);
    Detail::Push(lua, *argument.type, argument.value);
}

/// Replaces the table on top by the table that holds the path's last step, or by nil, and gives that step.
std::string_view WalkToLastStep(lua_State* lua, std::string_view path) {
    // For "game.config.name" this looks up "game", then "config" in the result, and gives "name".
    // A path without a dot needs no lookup and comes back whole.
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1)) {
        // Once a step is missing, the nil stays on top, but the loop still has to shorten the path
        // to its last step.
        if (lua_isnil(lua, -1)) continue;
        lua_pushlstring(lua, path.data(), dot);
        lua_gettable(lua, -2);
        // Drops the outer table, so the walk ends with as many values on the stack as it began
        // with.
        lua_remove(lua, -2);
    }
    return path;
}

} // namespace

LuaValue::LuaValue(Detail::LuaState& state, int slot, const void* identity)
    : m_State(&state), m_Slot(slot), m_Identity(identity) {}

LuaValue::~LuaValue() {
    // The handle's own reference keeps the LuaState object, so this call is possible even after
    // the runtime has been disposed.
    m_State->Release(m_Slot);
}

bool LuaValue::isUsable() const {
    return m_State->isOpen();
}

void LuaTable::Set(const LuaArgument& key, const LuaArgument& value) {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        PushArgument(lua, key);
        PushArgument(lua, value);
        // An argument that is spread can push more or fewer values than one. This cuts or pads
        // with nil, so that lua_settable finds its key and value at 2 and 3.
        lua_settop(lua, 3);
        lua_settable(lua, 1);
    });
}

void LuaTable::SetPath(std::string_view path, const LuaArgument& value) {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        const std::string_view last = WalkToLastStep(lua, path);
        if (lua_isnil(lua, 1)) Fail("'{}' cannot be set: a table on the way is missing", path);
        PushArgument(lua, last);
        PushArgument(lua, value);
        lua_settop(lua, 3);
        lua_settable(lua, 1);
    });
}

int LuaTable::Length() const {
    lua_Integer length = 0;
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        // Honours `__len`, and raises an error when that gives something other than an integer.
        length = luaL_len(lua, 1);
    });
    return static_cast<int>(length);
}

std::vector<std::pair<Any, Any>> LuaTable::Entries() const {
    std::vector<std::pair<Any, Any>> entries;
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        // The key lies at index 2 and the value at 3. The pop removes only the value, because
        // lua_next needs the key to find the next entry.
        for (lua_pushnil(lua); lua_next(lua, 1); lua_pop(lua, 1)) {
            auto& [key, value] = entries.emplace_back();
            Detail::Read(lua, 2, Reflect::TypeOf<Any>(), &key);
            Detail::Read(lua, 3, Reflect::TypeOf<Any>(), &value);
        }
    });
    return entries;
}

void LuaTable::SetMetatable(const Ref<LuaTable>& metatable) {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        PushArgument(lua, metatable);
        lua_setmetatable(lua, 1);
    });
}

Ref<LuaTable> LuaTable::NewTable() const {
    return m_State->NewTable();
}

void LuaTable::Read(const LuaArgument& key, const Type& type, void* result) const {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        PushArgument(lua, key);
        // Unlike lua_tolstring, this leaves the key itself unchanged: a number key is not turned
        // into a string, which would look up another field. The text that it pushes is dropped by
        // the next step.
        const std::string place = fmt::format("field '{}'", luaL_tolstring(lua, 2, nullptr));
        lua_settop(lua, 2);
        lua_gettable(lua, 1);
        Detail::ReadResult(lua, 2, type, result, place);
    });
}

void LuaTable::ReadPath(std::string_view path, const Type& type, void* result) const {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        const std::string_view last = WalkToLastStep(lua, path);
        // Leaves `result` untouched, so GetPath returns the default that it started with.
        if (lua_isnil(lua, 1)) return;
        PushArgument(lua, last);
        lua_gettable(lua, 1);
        Detail::ReadResult(lua, 2, type, result, path);
    });
}

void LuaTable::ReadWhole(const Type& type, void* result) const {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        Detail::ReadResult(lua, 1, type, result, "the table");
    });
}

LuaFunction::LuaFunction(Detail::LuaState& state, int slot, const void* identity) : LuaValue(state, slot, identity) {
    state.heldFunctions.insert(this);
}

LuaFunction::~LuaFunction() {
    // Runs before the base destructor releases the slot, so a listed function still has its slot
    // when HeldFunctions pushes it.
    m_State->heldFunctions.erase(this);
}

void LuaFunction::Invoke(std::span<const LuaArgument> arguments, const Type& type, void* result) const {
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        for (const LuaArgument& argument : arguments) PushArgument(lua, argument);
        // Counts what lies on the stack and not the arguments given, since a VarArgs argument is
        // spread into several values. The call removes the function and its arguments, so the
        // results start at index 1.
        lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
        Detail::ReadResult(lua, 1, type, result, "the function's result");
    });
}

bool LuaCoroutine::Resume(const VarArgs& arguments) {
    int status = LUA_OK;
    m_State->Enter([&](lua_State* lua) {
        m_State->Push(lua, *this);
        lua_State* thread = lua_tothread(lua, 1);
        // A new coroutine has status LUA_OK with its function on the stack, and a finished one has
        // LUA_OK with an empty stack. After a failure the status is an error code, so it cannot be
        // resumed either.
        if (lua_status(thread) != LUA_YIELD && (lua_status(thread) != LUA_OK || lua_gettop(thread) == 0))
            Fail("the coroutine has ended");
        PushArgument(lua, arguments);
        const int count = lua_gettop(lua) - 1;
        if (!lua_checkstack(thread, count)) Fail("the coroutine's stack is full");
        // Arguments are converted on the caller's stack and then moved, as lua_resume takes them
        // from the coroutine's own stack.
        lua_xmove(lua, thread, count);

        {
            const Detail::RunningThread running(thread);
            status = lua_resume(thread, lua, count);
        }
        // A failed coroutine's stack is not unwound, so its traceback can still be read here.
        if (status != LUA_OK && status != LUA_YIELD) throw ScriptError(Detail::DescribeError(lua, thread, 0));
        // Drops the yielded or returned values. If a finished coroutine kept its results, the
        // check above would take it for a new one.
        lua_settop(thread, 0);
    });
    return status == LUA_OK;
}

} // namespace Engine
