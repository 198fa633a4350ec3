#pragma once

// The pieces of the binding, as they see one another. Everything here runs inside Lua's protected mode.

#include "engine/lua/binding/LuaState.h"
#include "engine/lua/binding/ScriptClass.h"

namespace Engine::Detail {

/// The head of every userdata of the binding. A value follows it in the same block.
struct Box {
    /// Odd patterns, which the pointer that other libraries' userdata begin with cannot be.
    enum class Tag : uint64_t {
        Instance = 0xB0C5'1A57'A9CE'0001,
        Type = 0xB0C5'1A57'A9CE'0003,
        Event = 0xB0C5'1A57'A9CE'0005,
        Collected = 1,
    };

    Tag tag;
    const Type* type;
    void* self;     ///< as a `type`
    RefBase object; ///< empty for a value
};

/// A Lua value that does not convert. The text goes on from the name of the place: "must be a number, got nil".
class Mismatch : public Error {
public:
    using Error::Error;
};

// Instances.cpp

/// Null when the value is not one of ours with that tag.
Box* ToBox(lua_State* lua, int index, Box::Tag tag = Box::Tag::Instance);
Box* NewBox(lua_State* lua, Box::Tag tag, const Type& type, size_t extraBytes = 0);
void OpenInstances(lua_State* lua);
void PushObject(lua_State* lua, Counted* object, const Type& declared);
void PushCopy(lua_State* lua, const Type& type, const void* value);
/// Pushes a table from each name to its method's closure, or else to its NamedMember.
void PushMemberTable(lua_State* lua, const ScriptClass::Members& members, int (*callMethod)(lua_State*));
/// These serve __index and __newindex, whose stack they expect.
int ReadMember(lua_State* lua, const NamedMember& named, void* self);
void WriteMember(lua_State* lua, const NamedMember& named, void* self, int valueIndex);
[[noreturn]] void FailOnUnknown(lua_State* lua, const Type& type, bool isStatic);
/// Sets a field of the table on top.
void SetFunction(lua_State* lua, const char* name, int (*function)(lua_State*), int upvalues = 0);

// Containers.cpp

/// These serve __index and __newindex for a key that is no member.
int ReadItem(lua_State* lua, const Box& box);
void WriteItem(lua_State* lua, const Box& box);
/// Adds __len and __pairs to the metatable on top.
void AddContainerEvents(lua_State* lua);

// Types.cpp

void PushType(lua_State* lua, const Type& type);
/// Defines the global Host.
void OpenHost(lua_State* lua);

// GuardedLibraries.cpp

/// Keeps scripts out of C functions' upvalues and frames, userdata's user values and the registry, has Lua's loaders
/// take text alone, and loads no C library. After Lua's own libraries, before anything is added to `package.searchers`.
void GuardLibraries(lua_State* lua);

// Callbacks.cpp

/// The event stays where it is, inside the value at `ownerIndex`, or in a static for 0.
void PushEvent(lua_State* lua, const Type& type, EventBase& event, int ownerIndex);
void PushEventCopy(lua_State* lua, const Type& type, const EventBase& event);
/// Null when the value is no event; an error when the object that held the event has gone.
const Box* ToEventBox(lua_State* lua, int index);
void PushCallback(lua_State* lua, const Type& type, const CallbackBase& callback);
CallbackBase ToCallback(lua_State* lua, int index, const Type& signature);

// Calls.cpp

/// Calls the overload that suits the arguments from `first` on, and pushes its results. For an extension the object
/// stands just before them.
int Call(lua_State* lua, const NamedMember& named, const std::vector<Overload>& overloads, void* self, int first);
/// Null when none suits.
const Overload* ChooseOverload(lua_State* lua, const std::vector<Overload>& overloads, bool hasSelf, int first);
/// Calls a host callback with the arguments from `first` on.
int CallBack(lua_State* lua, const Type& signature, int first, const std::function<void(void* const*, void*)>& call);

// Push.cpp

/// Pushes one value, or all of a VarArgs, and says how many.
int Push(lua_State* lua, const Type& type, const void* value);

// Read.cpp

/// Assigns the Lua value to the constructed `value`; throws Mismatch.
void Read(lua_State* lua, int index, const Type& type, void* value);
/// The same, but nil leaves `value` as it is, a VarArgs takes the rest of the stack, and a failure names the place.
void ReadResult(lua_State* lua, int index, const Type& type, void* value, std::string_view place);
/// How well the value converts: 0 for not at all.
int Suitability(lua_State* lua, int index, const Type& type);
/// A new counted record or container, filled from the table.
RefBase ReadNewObject(lua_State* lua, int index, const Type& type);
/// "nil", "a number", "a Transform"
std::string DescribeValue(lua_State* lua, int index);
[[noreturn]] void FailOnMismatch(lua_State* lua, int index, const Type& wanted);

// JsonTables.cpp

void PushJson(lua_State* lua, const Json& json);
Json ReadJson(lua_State* lua, int index, int depth = 0);

} // namespace Engine::Detail
