// Host objects and values in Lua: their userdata, metatables and members.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

using Reflect::Kind;
using Reflect::Role;

/// Its address is the registry key of the weak table that makes one object always the same Lua value.
const char kObjectCache = 0;

// Collect changes a box's tag before it lets go of the object, so a userdata that a script kept
// past that point ends here with an error instead of reaching freed memory.
Box& Self(lua_State* lua) {
    Box* box = ToBox(lua, 1);
    if (!box) Engine::Fail("this host object is no longer usable");
    return *box;
}

// The closure carries a bare pointer into the members of a ScriptClass, put there by
// PushMemberTable or MakeMetatable. Those members must therefore stay at their addresses for as
// long as the closure can be called.
const NamedMember& Upvalue(lua_State* lua) {
    return *static_cast<const NamedMember*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

/// The member that __index or __newindex has just looked up. Through the debug library a script can call those on an
/// object of another class.
const NamedMember& FoundFor(lua_State* lua, const Box& box) {
    const auto& named = *static_cast<const NamedMember*>(lua_touserdata(lua, -1));
    if (named.owner != box.type) Engine::Fail("{} is not a member of {}", named.Label(), box.type->DisplayName());
    return named;
}

// A method is a plain Lua value, so a script can take it from one object and call it with another,
// or with no object at all. Hence argument 1 is checked at each call, and the method's own
// arguments start at 2.
int CallMethod(lua_State* lua) {
    const NamedMember& named = Upvalue(lua);
    const Box* box = ToBox(lua, 1);
    void* self = !box ? nullptr : box->type == named.owner ? box->self : box->type->Upcast(box->self, *named.owner);
    if (!self)
        Engine::Fail("{}: call it with ':' on an object of that type, not on {}", named.Label(), DescribeValue(lua, 1));
    return Call(lua, named, named.reads, self, 2);
}

// Upvalue 1 is the table from PushMemberTable, in which a method is a function and any other
// member a light userdata. A method is returned without a look at the object, which CallMethod
// checks later.
int Index(lua_State* lua) {
    lua_pushvalue(lua, 2);
    const int found = lua_rawget(lua, lua_upvalueindex(1));
    if (found == LUA_TFUNCTION) return 1;

    const Box& box = Self(lua);
    if (found == LUA_TLIGHTUSERDATA) return ReadMember(lua, FoundFor(lua, box), box.self);
    // Members come before items: a map's key that equals a member's name gives the member.
    if (box.type->map || (box.type->sequence && lua_type(lua, 2) == LUA_TNUMBER)) return ReadItem(lua, box);
    FailOnUnknown(lua, *box.type, false);
}

// Cutting the stack to object, key and value keeps the looked-up member on top for FoundFor, and
// the value at index 3. Items come first here, so an assignment to a map always writes an item.
int NewIndex(lua_State* lua) {
    lua_settop(lua, 3);
    const Box& box = Self(lua);
    if (box.type->map || (box.type->sequence && lua_type(lua, 2) == LUA_TNUMBER)) {
        WriteItem(lua, box);
        return 0;
    }
    lua_pushvalue(lua, 2);
    // The lookup gives a function for a method and nil for an unknown name. Neither can be
    // assigned, and FailOnUnknown tells the two apart.
    if (lua_rawget(lua, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) FailOnUnknown(lua, *box.type, false);
    const NamedMember& named = FoundFor(lua, box);
    lua_pop(lua, 1);
    WriteMember(lua, named, box.self, 3);
    return 0;
}

/// The collector has already taken the value out of the cache, but a script can call __gc by hand on one that it
/// holds: the object may live on, or another may come to its address, and either should get a usable value.
void Uncache(lua_State* lua, const Counted* object) {
    luaL_checkstack(lua, 3, nullptr);
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kObjectCache);
    lua_rawgetp(lua, -1, object);
    // By now the entry may belong to a newer userdata for the same address. Clearing that one
    // would give the object a second Lua value at its next push.
    if (lua_rawequal(lua, -1, 1)) {
        lua_pushnil(lua);
        lua_rawsetp(lua, -3, object);
    }
    lua_pop(lua, 2);
}

// A box either holds a reference to a counted object, which is released, or a copied value behind
// it, which is destroyed in place. A second call finds the tag changed and does nothing.
int Collect(lua_State* lua) {
    Box* box = ToBox(lua, 1);
    if (!box) return 0;
    // Another finaliser may still come across this userdata.
    box->tag = Box::Tag::Collected;
    if (!box->object.IsEmpty()) {
        // The address is the cache's key, so the entry goes before Reset, which may free the
        // object and leave the address to another.
        Uncache(lua, box->object.counted());
        box->object.Reset();
    } else if (box->type->destroy)
        box->type->destroy(box->self);
    return 0;
}

// A method named ToString takes precedence. Its arguments start at 2, so from Lua's tostring,
// which passes the object alone, it gets none. Otherwise the text is the type's name and the
// address.
int ToString(lua_State* lua) {
    const Box& box = Self(lua);
    const ScriptClass::Members& members = ScriptClass::Of(*box.type).instance;
    if (const auto own = members.find("ToString"); own != members.end() && own->second.IsMethod())
        return Call(lua, own->second, own->second.reads, box.self, 2);
    lua_pushfstring(lua, "%s: %p", box.type->DisplayName().c_str(), box.self);
    return 1;
}

// The operator of the same name that the operand's own class declares, or null for an operand that
// is no host value or whose class has none. The one already at hand, `first`, spares the search
// for its owner's values.
const NamedMember* OperatorOf(lua_State* lua, int operand, const NamedMember& first) {
    const Box* box = ToBox(lua, operand);
    if (!box) return nullptr;
    if (box->type == first.owner) return &first;
    const ScriptClass::Members& statics = ScriptClass::Of(*box->type).statics;
    const auto found = statics.find(first.name);
    return found == statics.end() ? nullptr : &found->second;
}

/// Lua asks only the left operand's metatable, though the operator may be declared with the right one's class.
int ApplyOperator(lua_State* lua) {
    const NamedMember& named = Upvalue(lua);
    // Lua passes the operand of a unary minus twice, and the second would keep an overload with
    // one parameter from matching.
    if (named.name == "__unm") lua_settop(lua, 1);
    // For `2 * v` operand 1 is no box, so v's class is asked. For two host values the left class
    // goes first, and the right one gets its turn if no overload on the left takes both arguments.
    for (int operand : {1, 2})
        if (const NamedMember* own = OperatorOf(lua, operand, named); own && ChooseOverload(lua, own->reads, false, 1))
            return Call(lua, *own, own->reads, nullptr, 1);
    // Values that no overload can compare are simply unequal, while any other operator without a
    // match is an error.
    if (named.name != "__eq")
        Engine::Fail("{} is not defined for {} and {}", named.Label(), DescribeValue(lua, 1), DescribeValue(lua, 2));
    lua_pushboolean(lua, false);
    return 1;
}

// Leaves the metatable on the stack. Index and NewIndex share one member table as their upvalue:
// the copy pushed first goes to Index, and the original is used up by NewIndex.
void MakeMetatable(lua_State* lua, const Type& type) {
    const ScriptClass& members = ScriptClass::Of(type);
    lua_createtable(lua, 0, 8);
    PushMemberTable(lua, members.instance, LuaEntry<CallMethod>);
    lua_pushvalue(lua, -1);
    lua_pushcclosure(lua, LuaEntry<Index>, 1);
    lua_setfield(lua, -3, "__index");
    SetFunction(lua, "__newindex", LuaEntry<NewIndex>, 1);
    SetFunction(lua, "__tostring", LuaEntry<ToString>);
    // Lua marks a userdata for finalising when its metatable is set, so __gc must be in place
    // before the first box gets this table.
    if (type.IsCounted() || type.destroy) SetFunction(lua, "__gc", LuaEntry<Collect>);
    if (type.sequence || type.map) AddContainerEvents(lua);
    for (const auto& [name, named] : members.statics) {
        if (!name.starts_with("__")) continue;
        lua_pushlightuserdata(lua, const_cast<NamedMember*>(&named));
        SetFunction(lua, name.c_str(), LuaEntry<ApplyOperator>, 1);
    }
    // With __metatable set, a script's getmetatable gives the type's name and not the table. Lua's
    // own argument errors name the value by __name.
    for (const char* field : {"__name", "__metatable"}) {
        lua_pushstring(lua, type.name);
        lua_setfield(lua, -2, field);
    }
}

// Built at the type's first use in this state, then found in the registry by the address of its
// Type.
void PushMetatable(lua_State* lua, const Type& type) {
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, &type) != LUA_TNIL) return;
    lua_pop(lua, 1);
    MakeMetatable(lua, type);
    lua_pushvalue(lua, -1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &type);
}

// Where the lookup yields no more than Counted, the object may still be a container, which is
// recognised by its C++ dynamic type. Without a match it is shown as Counted.
const Type& ShownType(const Counted& object, const Type& declared) {
    const Type& type = Reflect::Detail::TypeHeld(object, declared);
    if (&type != &Reflect::ClassOf<Counted>()) return type;
    for (const Type* container : ContainerTypes())
        if (*container->identity == typeid(object)) return *container;
    return type;
}

} // namespace

// Null for whatever is not a box with this tag. Another library's userdata may be smaller than a
// Box, so its length is checked before the tag is read.
Box* ToBox(lua_State* lua, int index, Box::Tag tag) {
    auto* box = static_cast<Box*>(lua_touserdata(lua, index));
    // The length of a light userdata is 0.
    return box && lua_rawlen(lua, index) >= sizeof(Box) && box->tag == tag ? box : nullptr;
}

// The extra bytes lie directly behind the box. The caller fills in `self` and sets the metatable
// last, so that no finaliser meets an unfinished box.
Box* NewBox(lua_State* lua, Box::Tag tag, const Type& type, size_t extraBytes) {
    return new (lua_newuserdata(lua, sizeof(Box) + extraBytes)) Box{tag, &type, nullptr, {}};
}

// The values are weak, so the cache keeps no userdata alive. This must run before the first
// PushObject, which indexes the table unchecked.
void OpenInstances(lua_State* lua) {
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kObjectCache);
}

void PushObject(lua_State* lua, Counted* object, const Type& declared) {
    if (!object) return lua_pushnil(lua);
    luaL_checkstack(lua, 10, nullptr);
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kObjectCache);
    if (lua_rawgetp(lua, -1, object) != LUA_TNIL) return lua_remove(lua, -2);
    lua_pop(lua, 2);

    // Allocating may run finalisers, which may drop the reference that the caller came with.
    const RefBase held(object);
    // A Lua value held in an object goes back as itself, and a Boxed below as the value inside it.
    // Neither gets a cache entry here.
    if (object->IsScriptValue()) return LuaState::Of(lua).Push(lua, static_cast<const LuaValue&>(*object));
    const Type& type = ShownType(*object, declared);
    if (&type == &Reflect::ClassOf<Boxed>()) {
        const auto& boxed = static_cast<const Boxed&>(*object);
        Push(lua, boxed.type(), boxed.get());
        return;
    }

    Box* box = NewBox(lua, Box::Tag::Instance, type);
    PushMetatable(lua, type);
    // `self` is the address as the type sees it, while the reference and the cache use the Counted
    // address, which is the same whatever type was declared.
    box->self = type.fromCounted(object);
    box->object = held;
    lua_setmetatable(lua, -2);
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kObjectCache);
    lua_pushvalue(lua, -2);
    lua_rawsetp(lua, -2, object);
    lua_pop(lua, 1);
}

// Each push makes a new userdata with its own copy, so a script's changes do not reach the source.
void PushCopy(lua_State* lua, const Type& type, const void* value) {
    luaL_checkstack(lua, 10, nullptr);
    Box* box = NewBox(lua, Box::Tag::Instance, type, type.size);
    PushMetatable(lua, type);
    box->self = box + 1;
    // The copy comes before the metatable: if it fails, no finaliser destroys a value that was
    // never made.
    type.copy(box->self, value);
    lua_setmetatable(lua, -2);
}

void PushMemberTable(lua_State* lua, const ScriptClass::Members& members, int (*callMethod)(lua_State*)) {
    // Spare room keeps collisions, and with them the time of a lookup, low.
    lua_createtable(lua, 0, static_cast<int>(members.size() * 2));
    for (const auto& [name, named] : members) {
        lua_pushlightuserdata(lua, const_cast<NamedMember*>(&named));
        if (named.IsMethod()) lua_pushcclosure(lua, callMethod, 1);
        lua_setfield(lua, -2, name.c_str());
    }
}

int ReadMember(lua_State* lua, const NamedMember& named, void* self) {
    if (named.reads.empty()) Engine::Fail("{} can only be written", named.Label());
    const auto& [member, path, plain] = named.reads[0];
    // The member may be declared by a base, whose part of the object the path leads to. A static
    // member has no object, and null is passed on.
    void* declarer = self ? path.Follow(self) : nullptr;
    const Type& type = *member->type;

    if (member->role == Role::Getter) {
        Reflect::Value result;
        result.Construct(type, [&](void* memory) { member->call(declarer, nullptr, 0, memory); });
        return Push(lua, type, result.get());
    }
    void* field = member->address(declarer);
    if (type.kind != Kind::Event) return Push(lua, type, field);
    PushEvent(lua, type, *static_cast<EventBase*>(field), self ? 1 : 0);
    return 1;
}

void WriteMember(lua_State* lua, const NamedMember& named, void* self, int valueIndex) {
    if (named.writes.empty()) Engine::Fail("{} can only be read", named.Label());
    const auto& [member, path, plain] = named.writes[0];
    if (member->role == Role::Setter) {
        // Call takes its arguments from an index up to the top, so the value is copied there. From
        // NewIndex the top is 3, the copy lies at 4 and Call starts at 4; afterwards the stack is
        // cut back to 3.
        const int top = lua_gettop(lua);
        lua_pushvalue(lua, valueIndex);
        Call(lua, named, named.writes, self, top + 1);
        return lua_settop(lua, top);
    }
    try {
        Read(lua, valueIndex, *member->type, member->address(self ? path.Follow(self) : nullptr));
    } catch (const Mismatch& why) {
        Engine::Fail("{}: the value {}", named.Label(), why.what());
    }
}

// Must always leave by an error, since Index has no return after it. The key is turned into text
// first, because it may be of any type.
void FailOnUnknown(lua_State* lua, const Type& type, bool isStatic) {
    const std::string name = luaL_tolstring(lua, 2, nullptr);
    const ScriptClass& members = ScriptClass::Of(type);
    const std::string owner = type.DisplayName();
    if ((isStatic ? members.statics : members.instance).contains(name))
        Engine::Fail("{}.{} is a method and cannot be assigned", owner, name);
    if ((isStatic ? members.instance : members.statics).contains(name))
        Engine::Fail("{}.{} is {}", owner, name,
                     isStatic ? "not static: use it on an object" : "static: use it on the type");
    Engine::Fail("{} has no member '{}'", owner, name);
}

// The table must lie directly beneath the upvalues, which the closure takes off the stack.
void SetFunction(lua_State* lua, const char* name, int (*function)(lua_State*), int upvalues) {
    lua_pushcclosure(lua, function, upvalues);
    lua_setfield(lua, -2, name);
}

} // namespace Engine::Detail
