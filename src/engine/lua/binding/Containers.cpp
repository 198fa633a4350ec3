// Indexing and walking the lists and maps that scripts share with the host.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

const Box& Container(lua_State* lua, int index) {
    const Box* box = ToBox(lua, index);
    if (!box || (!box->type->sequence && !box->type->map)) Engine::Fail("a host list or map is needed here");
    return *box;
}

void ReadPart(lua_State* lua, int index, const Box& box, const Type& type, Reflect::Value& value, const char* part) {
    try {
        Read(lua, index, type, value.Construct(type));
    } catch (const Mismatch& why) {
        Engine::Fail("{}: the {} {}", box.type->DisplayName(), part, why.what());
    }
}

size_t Position(lua_State* lua, const Box& box) {
    return CheckedIndex(luaL_checkinteger(lua, 2), box.type->sequence->size(box.self));
}

void PushListItem(lua_State* lua, const Box& box, size_t position) {
    Reflect::Value item(*box.type->element);
    box.type->sequence->get(box.self, position, item.get());
    Push(lua, *box.type->element, item.get());
}

/// Pushes nothing when the map lacks the key.
bool PushMapValue(lua_State* lua, const Box& box, int keyIndex) {
    Reflect::Value key;
    ReadPart(lua, keyIndex, box, *box.type->key, key, "key");
    const void* value = box.type->map->find(box.self, key.get());
    if (value) Push(lua, *box.type->element, value);
    return value != nullptr;
}

int Length(lua_State* lua) {
    lua_getfield(lua, 1, "Count");
    return 1;
}

/// A script can call an iterator on any value, and with any position.
int NextListItem(lua_State* lua) {
    const Box* box = ToBox(lua, 1);
    if (!box || !box->type->sequence)
        Engine::Fail("a list's iterator needs a host list, got {}", DescribeValue(lua, 1));
    const lua_Integer previous = luaL_checkinteger(lua, 2);
    const size_t count = box->type->sequence->size(box->self);
    // Unsigned, the step after the largest integer cannot overflow, and the one after -1 is 0.
    const size_t position = static_cast<size_t>(previous) + 1;
    if (previous < -1 || position >= count) return 0;
    lua_pushinteger(lua, static_cast<lua_Integer>(position));
    PushListItem(lua, *box, position);
    return 2;
}

/// Its upvalues are the keys as they were at the start, how many of them have been visited, and the key type that
/// they were pushed as, which is the one they can be read back as.
int NextMapEntry(lua_State* lua) {
    const Box* box = ToBox(lua, 1);
    const auto* keyType = static_cast<const Type*>(lua_touserdata(lua, lua_upvalueindex(3)));
    if (!box || !box->type->map || box->type->key != keyType)
        Engine::Fail("a map's iterator needs a host map with {} keys, got {}", keyType->DisplayName(),
                     DescribeValue(lua, 1));
    for (lua_Integer next = lua_tointeger(lua, lua_upvalueindex(2)) + 1;; ++next) {
        if (lua_rawgeti(lua, lua_upvalueindex(1), next) == LUA_TNIL) return 0;
        lua_pushinteger(lua, next);
        lua_replace(lua, lua_upvalueindex(2));
        if (PushMapValue(lua, *box, lua_gettop(lua))) return 2;
        lua_pop(lua, 1);
    }
}

int Pairs(lua_State* lua) {
    const Box& box = Container(lua, 1);
    if (box.type->sequence) {
        lua_pushcfunction(lua, LuaEntry<NextListItem>);
    } else {
        lua_newtable(lua);
        lua_Integer count = 0;
        box.type->map->forEach(box.self, [&](const void* key, const void*) {
            Push(lua, *box.type->key, key);
            lua_rawseti(lua, -2, ++count);
        });
        lua_pushinteger(lua, 0);
        lua_pushlightuserdata(lua, const_cast<Type*>(box.type->key));
        lua_pushcclosure(lua, LuaEntry<NextMapEntry>, 3);
    }
    lua_pushvalue(lua, 1);
    lua_pushinteger(lua, -1);
    return 3;
}

} // namespace

int ReadItem(lua_State* lua, const Box& box) {
    if (box.type->sequence)
        PushListItem(lua, box, Position(lua, box));
    else if (lua_type(lua, 2) == LUA_TSTRING && !Suitability(lua, 2, *box.type->key))
        FailOnUnknown(lua, *box.type, false);
    else if (!PushMapValue(lua, box, 2))
        lua_pushnil(lua);
    return 1;
}

void WriteItem(lua_State* lua, const Box& box) {
    Reflect::Value value;
    ReadPart(lua, 3, box, *box.type->element, value, "value");
    if (box.type->sequence) return box.type->sequence->set(box.self, Position(lua, box), value.get());

    Reflect::Value key;
    ReadPart(lua, 2, box, *box.type->key, key, "key");
    box.type->map->set(box.self, key.get(), value.get());
}

void AddContainerEvents(lua_State* lua) {
    SetFunction(lua, "__len", Length);
    SetFunction(lua, "__pairs", LuaEntry<Pairs>);
}

} // namespace Engine::Detail
