// From host values to Lua values.

#include "engine/base/Json.h"
#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

using Reflect::At;
using Reflect::Kind;

void PushText(lua_State* lua, std::string_view text) {
    lua_pushlstring(lua, text.data(), text.size());
}

// The item is read into a temporary of the element type, which lives until Push is done with it.
void PushItem(lua_State* lua, const Type& container, const void* self, size_t index) {
    Reflect::Value item(*container.element);
    container.sequence->get(self, index, item.get());
    Push(lua, *container.element, item.get());
}

// Nested sequences recurse through PushItem, so stack room is claimed again at each level. With
// the item on top, the table is at -2, and host item 0 goes to Lua index 1.
void PushSequence(lua_State* lua, const Type& type, const void* self) {
    luaL_checkstack(lua, 10, "a value is nested too deeply");
    lua_createtable(lua, static_cast<int>(type.sequence->size(self)), 0);
    for (size_t index = 0; index < type.sequence->size(self); ++index) {
        PushItem(lua, type, self, index);
        lua_rawseti(lua, -2, static_cast<lua_Integer>(index) + 1);
    }
}

void PushAny(lua_State* lua, const Any& any) {
    std::visit(
        [&]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, std::monostate>)
                lua_pushnil(lua);
            else
                Push(lua, Reflect::TypeOf<T>(), &value);
        },
        any.value);
}

// Spreads the values over the stack instead of making a table: three values give three Lua
// results, and an empty list gives none. The extra room is for what pushing a single value needs
// in between.
int PushAll(lua_State* lua, const VarArgs& values) {
    luaL_checkstack(lua, static_cast<int>(values.size()) + LUA_MINSTACK, "too many values");
    for (const Any& value : values) PushAny(lua, value);
    return static_cast<int>(values.size());
}

// The order decides how a class arrives. Json has its own conversion, a type that can be copied is
// copied even if it is counted as well, and the rest go over as the object itself, which requires
// toCounted.
void PushClass(lua_State* lua, const Type& type, const void* value) {
    if (&type == &Reflect::ClassOf<Json>()) return PushJson(lua, At<const Json>(value));
    if (type.copy) return PushCopy(lua, type, value);
    if (!type.toCounted) Engine::Fail("{} cannot be handed to scripts", type.DisplayName());
    PushObject(lua, type.toCounted(const_cast<void*>(value)), type);
}

// Returns how many values were pushed, which is 1 for all kinds but VarArgs.
[[gnu::noinline]] int PushOther(lua_State* lua, const Type& type, const void* value) {
    switch (type.kind) {
    case Kind::Integer:
    case Kind::Enum: lua_pushinteger(lua, type.ReadInteger(value)); break;
    case Kind::Double: lua_pushnumber(lua, At<double>(value)); break;
    case Kind::String: PushText(lua, At<std::string>(value)); break;
    case Kind::StringView: PushText(lua, At<std::string_view>(value)); break;
    case Kind::Bytes: PushText(lua, AsText(At<Bytes>(value))); break;
    case Kind::ByteView: PushText(lua, AsText(At<ByteView>(value))); break;
    // An optional is treated as a sequence of at most one item, so size 0 means nil and otherwise
    // item 0 is the value.
    case Kind::Optional: type.sequence->size(value) ? PushItem(lua, type, value, 0) : lua_pushnil(lua); break;
    case Kind::Sequence: PushSequence(lua, type, value); break;
    case Kind::Class: PushClass(lua, type, value); break;
    case Kind::Ref: PushObject(lua, At<RefBase>(value).counted(), *type.element); break;
    case Kind::WeakRef: PushObject(lua, At<WeakRefBase>(value).counted(), *type.element); break;
    case Kind::Callback: PushCallback(lua, type, At<CallbackBase>(value)); break;
    case Kind::Event: PushEventCopy(lua, type, At<EventBase>(value)); break;
    case Kind::Any: PushAny(lua, At<Any>(value)); break;
    case Kind::VarArgs: return PushAll(lua, At<VarArgs>(value));
    case Kind::TypeValue: PushType(lua, At<const Type>(value)); break;
    case Kind::TypePointer: At<const Type*>(value) ? PushType(lua, *At<const Type*>(value)) : lua_pushnil(lua); break;
    default: Engine::Fail("{} cannot be handed to scripts", type.DisplayName());
    }
    return 1;
}

} // namespace

// Handles float, int and bool itself and leaves the rest to PushOther. The int test compares the
// address of the type description, so integers of other types take the path through ReadInteger
// there. Callers must use the returned count, as VarArgs may push none or several.
int Push(lua_State* lua, const Type& type, const void* value) {
    if (type.kind == Kind::Float)
        lua_pushnumber(lua, At<float>(value));
    else if (&type == &Reflect::TypeOf<int>())
        lua_pushinteger(lua, At<int>(value));
    else if (type.kind == Kind::Bool)
        lua_pushboolean(lua, At<bool>(value));
    else
        return PushOther(lua, type, value);
    return 1;
}

} // namespace Engine::Detail
