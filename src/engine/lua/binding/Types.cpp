// Types as Lua values, and the tree of namespaces below Host. Both are filled in as scripts ask.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

#include <algorithm>

namespace Engine::Detail {
namespace {

// Fails for any other value at argument 1, which is where Lua puts the indexed or called value
// when it runs the metamethods below.
const Type& SelfType(lua_State* lua) {
    const Box* box = ToBox(lua, 1, Box::Tag::Type);
    if (!box) Engine::Fail("a host type is needed here");
    return *box->type;
}

// Looks directly below the type first and then through its bases, depth first, so a nested type
// hides one of the same name in a base. For a type "A.B" and the name "C", the first path tried is
// "A.B.C".
const Type* FindNested(const Type& type, std::string_view name) {
    if (const Type* nested = FindScriptType(fmt::format("{}.{}", type.fullName, name))) return nested;
    for (const Reflect::Base& base : type.bases)
        if (const Type* nested = FindNested(*base.type, name)) return nested;
    return nullptr;
}

// The closure carries its NamedMember as a light pointer. There is no object, so self is null and
// the script's arguments begin at stack index 1.
int CallStatic(lua_State* lua) {
    const auto& named = *static_cast<const NamedMember*>(lua_touserdata(lua, lua_upvalueindex(1)));
    return Call(lua, named, named.reads, nullptr, 1);
}

// Upvalue 1 is the member table made by MakeTypeValue. A light userdata in it stands for a member
// that must be read anew at each access, while other values in it are handed out as they are.
int IndexType(lua_State* lua) {
    lua_pushvalue(lua, 2);
    const int found = lua_rawget(lua, lua_upvalueindex(1));
    if (found == LUA_TLIGHTUSERDATA)
        return ReadMember(lua, *static_cast<const NamedMember*>(lua_touserdata(lua, -1)), nullptr);
    if (found != LUA_TNIL) return 1;

    const Type& type = SelfType(lua);
    // The key's type is tested first because lua_tostring gives null for a key such as a table,
    // and a string_view must not be made from null.
    const Type* nested = lua_type(lua, 2) == LUA_TSTRING ? FindNested(type, lua_tostring(lua, 2)) : nullptr;
    if (!nested) FailOnUnknown(lua, type, true);
    PushType(lua, *nested);
    // Storing the nested type in the member table lets the next access end at the raw lookup
    // above.
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, lua_upvalueindex(1));
    return 1;
}

// Shares its member table with IndexType. A number in it is an enumerator, which gets its own
// message. Anything else that is not a light userdata, such as a function or a cached nested type,
// is refused like an unknown name.
int NewIndexType(lua_State* lua) {
    const Type& type = SelfType(lua);
    lua_pushvalue(lua, 2);
    const int found = lua_rawget(lua, lua_upvalueindex(1));
    if (found == LUA_TNUMBER) Engine::Fail("{}.{} can only be read", type.name, lua_tostring(lua, 2));
    if (found != LUA_TLIGHTUSERDATA) FailOnUnknown(lua, type, true);
    WriteMember(lua, *static_cast<const NamedMember*>(lua_touserdata(lua, -1)), nullptr, 3);
    return 0;
}

/// `Type{field = value}`, `List{1, 2}`, and a container made empty.
int ConstructFromTable(lua_State* lua, const Type& type) {
    // With the type value alone on the stack, a new table takes the place of the argument, so
    // `List()` works like `List{}`.
    if (lua_gettop(lua) == 1) lua_newtable(lua);
    try {
        // A counted type is built as an object of its own and pushed as such. Any other type is
        // read into a temporary value first.
        if (type.IsCounted()) {
            PushObject(lua, ReadNewObject(lua, 2, type).counted(), type);
            return 1;
        }
        Reflect::Value value(type);
        Read(lua, 2, type, value.get());
        return Push(lua, type, value.get());
    } catch (const Mismatch& why) {
        // The table lies at stack index 2 but is the script's first argument, hence the number in
        // the message.
        Engine::Fail("{}: argument 1 {}", type.DisplayName(), why.what());
    }
}

int Construct(lua_State* lua) {
    const Type& type = SelfType(lua);
    const NamedMember& constructors = ScriptClass::Of(type).constructors;
    // Containers leave before the check for constructors, so they can be made without having one.
    if (type.element) return ConstructFromTable(lua, type);
    if (constructors.reads.empty() || type.IsFactoryMade()) Engine::Fail("scripts cannot construct {}", type.name);
    if (lua_gettop(lua) == 2 && lua_istable(lua, 2)) {
        // A table without a sequence, such as `{x = 1}` or `{}`, is taken as named fields if the
        // type has `construct`. Otherwise, as with `{1, 2}`, the constructors get the first
        // chance, and the table is read as fields only when no overload accepts it.
        const bool namesValueFields = type.construct && lua_rawlen(lua, 2) == 0;
        if (namesValueFields || !ChooseOverload(lua, constructors.reads, false, 2))
            return ConstructFromTable(lua, type);
    }
    return Call(lua, constructors, constructors.reads, nullptr, 2);
}

int TypeToString(lua_State* lua) {
    const Type& type = SelfType(lua);
    lua_pushstring(lua, type.element ? type.DisplayName().c_str() : type.fullName);
    return 1;
}

// Leaves the new type value on the stack. Its metatable holds closures that share one member
// table, so what IndexType caches is also what NewIndexType sees.
void MakeTypeValue(lua_State* lua, const Type& type) {
    NewBox(lua, Box::Tag::Type, type);
    lua_createtable(lua, 0, 5);
    PushMemberTable(lua, ScriptClass::Of(type).statics, LuaEntry<CallStatic>);
    // Enumerators go in as plain integers, which is how NewIndexType tells them from static
    // fields.
    for (const Reflect::Enumerator& enumerator : type.enumerators) {
        lua_pushinteger(lua, enumerator.value);
        lua_setfield(lua, -2, enumerator.name);
    }
    // The copy becomes the upvalue of `__index`, and the original is used up as the upvalue of
    // `__newindex`.
    lua_pushvalue(lua, -1);
    lua_pushcclosure(lua, LuaEntry<IndexType>, 1);
    lua_setfield(lua, -3, "__index");
    SetFunction(lua, "__newindex", LuaEntry<NewIndexType>, 1);
    SetFunction(lua, "__call", LuaEntry<Construct>);
    SetFunction(lua, "__tostring", LuaEntry<TypeToString>);
    // With this field set, getmetatable gives scripts the string "type", and setmetatable raises
    // an error.
    lua_pushliteral(lua, "type");
    lua_setfield(lua, -2, "__metatable");
    lua_setmetatable(lua, -2);
}

/// An item type is given as a type, or by its name, such as "int" or "string".
bool NamesItemType(lua_State* lua, int index, const Type& item) {
    const Box* box = ToBox(lua, index, Box::Tag::Type);
    // Scripts name the class itself where a container holds references to it, so a Ref item is
    // compared by the type it refers to.
    if (box) return box->type == (item.kind == Reflect::Kind::Ref ? item.element : &item);
    return lua_type(lua, index) == LUA_TSTRING && item.DisplayName() == lua_tostring(lua, index);
}

/// `Host.List("int")`, `Host.Map("string", Engine.Transform)`
int FindContainer(lua_State* lua) {
    const std::string_view name = lua_tostring(lua, lua_upvalueindex(1));
    for (const Type* type : ContainerTypes()) {
        // A container with a key takes the key type as argument 1 and the item type as argument 2.
        // One without a key takes the item type as argument 1.
        if (type->name != name || (type->key && !NamesItemType(lua, 1, *type->key))) continue;
        if (!NamesItemType(lua, type->key ? 2 : 1, *type->element)) continue;
        PushType(lua, *type);
        return 1;
    }
    Engine::Fail("Host.{0}: the host has no use for a {0} of that type", name);
}

void PushNamespace(lua_State* lua, const std::string& prefix);

// Upvalue 1 is the prefix with its final dot, so "Engine." and the key "Transform" give
// "Engine.Transform". A type is preferred to a namespace of the same path, and a namespace to a
// container.
int IndexNamespace(lua_State* lua) {
    // The raw store at the end needs a real table at index 1.
    luaL_checktype(lua, 1, LUA_TTABLE);
    const std::string path = lua_tostring(lua, lua_upvalueindex(1)) + std::string(luaL_checkstring(lua, 2));
    if (const Type* type = FindScriptType(path)) {
        PushType(lua, *type);
    } else if (IsScriptNamespace(path)) {
        PushNamespace(lua, path + ".");
    } else if (std::ranges::any_of(ContainerTypes(), [&](const Type* container) { return container->name == path; })) {
        lua_pushvalue(lua, 2);
        lua_pushcclosure(lua, LuaEntry<FindContainer>, 1);
    } else {
        Engine::Fail("Host.{} does not exist", path);
    }
    // The result is stored in the namespace table itself, so `__index` does not run again for this
    // key. Names that fail are not stored.
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, 1);
    return 1;
}

void PushNamespace(lua_State* lua, const std::string& prefix) {
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    lua_pushstring(lua, prefix.c_str());
    SetFunction(lua, "__index", LuaEntry<IndexNamespace>, 1);
    lua_setmetatable(lua, -2);
}

// False for a value that is no box, such as nil, and for a box whose object reference is set but
// no longer holds. A box without an object counts as alive.
int IsAlive(lua_State* lua) {
    const Box* box = ToBox(lua, 1);
    lua_pushboolean(lua, box && (box->object.IsEmpty() || box->object));
    return 1;
}

int TypeOf(lua_State* lua) {
    const Box* box = ToBox(lua, 1);
    if (!box) return 0;
    PushType(lua, *box->type);
    return 1;
}

} // namespace

// Each Lua state builds a type value once and keeps it in the registry, so scripts get the same
// value each time and can compare types with `==`.
void PushType(lua_State* lua, const Type& type) {
    // The type's own address is the key of its instances' metatable.
    const void* key = &type.name;
    luaL_checkstack(lua, 10, nullptr);
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, key) != LUA_TNIL) return;
    lua_pop(lua, 1);
    MakeTypeValue(lua, type);
    lua_pushvalue(lua, -1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, key);
}

void OpenHost(lua_State* lua) {
    PushNamespace(lua, "");
    // Both functions are plain fields of the root table, so they are found before IndexNamespace
    // is asked.
    SetFunction(lua, "IsAlive", IsAlive);
    SetFunction(lua, "TypeOf", LuaEntry<TypeOf>);
    lua_setglobal(lua, "Host");
}

} // namespace Engine::Detail
