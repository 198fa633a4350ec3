// From Lua values to host values.

#include "engine/base/Json.h"
#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

using Reflect::At;
using Reflect::ClassOf;
using Reflect::Kind;

/// Ends the conversion of a table that contains itself.
constexpr int kDeepestTable = 64;
/// A table with holes can have a length of billions while it holds a few items.
constexpr size_t kLongestTable = 1 << 24;

// How well a value suits a parameter.
constexpr int kExact = 100;
// The gaps leave room for small deductions that rank values within a band. A whole number scores
// 70 for a float and 69 for a double, both still far above kConverted. Zero means that the value
// does not suit.
constexpr int kClose = 70;
constexpr int kConverted = 40;
constexpr int kAnything = 20;
constexpr int kLastResort = 5;

// Looks at the first letter alone: "event" gives "an event" and "table" gives "a table".
std::string WithArticle(const std::string& noun) {
    return (std::string_view("AEIOaeio").find(noun[0]) == std::string_view::npos ? "a " : "an ") + noun;
}

// Wrappers are described by what they wrap, so an optional reference to a LuaTable is simply "a
// table".
std::string DescribeWanted(const Type& type) {
    switch (type.kind) {
    case Kind::Bool: return "a boolean";
    case Kind::Integer:
    case Kind::Enum:
    case Kind::Float:
    case Kind::Double: return "a number";
    case Kind::Bytes:
    case Kind::ByteView: return "a string";
    case Kind::Sequence: return "a table";
    case Kind::Event: return "a function";
    case Kind::Optional:
    case Kind::Ref:
    case Kind::WeakRef: return DescribeWanted(*type.element);
    default:
        if (&type == &ClassOf<LuaTable>()) return "a table";
        if (&type == &ClassOf<LuaFunction>()) return "a function";
        return WithArticle(type.DisplayName());
    }
}

/// A container, or a record that scripts could as well construct by calling its type.
bool IsMadeFromTable(const Type& type) {
    if (!type.create) return false;
    return type.element ||
           (!type.IsByIdentity() && !type.IsFactoryMade() && !ScriptClass::Of(type).constructors.reads.empty());
}

/// One level of a conversion. All readers share the count, as a setter's argument is converted by one of its own.
class Level {
public:
    // Both checks come before the increment. A constructor that throws gets no destructor call, so
    // counting first would leave the depth one too high. With the limit at 64, the 65th nested
    // level fails.
    explicit Level(lua_State* lua) {
        if (s_Depth >= kDeepestTable) Engine::Fail("a table is nested too deeply, or contains itself");
        luaL_checkstack(lua, LUA_MINSTACK, nullptr);
        ++s_Depth;
    }
    Level(const Level&) = delete;
    ~Level() { --s_Depth; }

private:
    static inline int s_Depth = 0;
};

// Counts the steps along the first base that leads to the wanted type: 0 for the type itself, 1
// for its parent and 2 for its grandparent.
int StepsUpTo(const Type& type, const Type& base) {
    for (const Reflect::Base& direct : type.bases)
        if (direct.type->IsA(base)) return 1 + StepsUpTo(*direct.type, base);
    return 0;
}

// An object of exactly the wanted class scores 100 and one two classes below it 98, so the
// parameter closest to the object's own class ranks highest.
int InstanceSuitability(lua_State* lua, int index, const Type& type) {
    const Box* box = ToBox(lua, index);
    return box && box->type->IsA(type) ? kExact - StepsUpTo(*box->type, type) : 0;
}

int NumberSuitability(lua_State* lua, int index, const Type& type) {
    const bool isInteger = lua_isinteger(lua, index);
    // The number 1.5 scores 100 for a float and 99 for a double, while the integer 3 scores 70 and
    // 69.
    if (type.kind == Kind::Float || type.kind == Kind::Double)
        return (isInteger ? kClose : kExact) - (type.kind == Kind::Double);
    int isWhole = 0;
    // Scratch room for the trial conversion below. The number is written as the target type and
    // read back to see whether it survives.
    int64_t narrowed;
    const lua_Integer value = lua_tointegerx(lua, index, &isWhole);
    if (!isWhole || !type.WriteInteger(&narrowed, value)) return 0;
    // 2.0 is whole but not stored as an integer, so it ranks as converted. 2.5 has already been
    // turned down above.
    if (!isInteger || type.ReadInteger(&narrowed) != value) return kConverted;
    // An int scores 100, an integer of another size 99, an enum of int size 98 and any other enum
    // 97.
    return kExact - (type.size != sizeof(int)) - (type.kind == Kind::Enum) * 2;
}

// Converts one value with all that is nested in it. Indices must be absolute, because nested parts
// are pushed on the same stack. m_Depth counts the tables this reader is inside of, unlike the
// count in Level, which spans readers.
class Reader {
public:
    explicit Reader(lua_State* lua) : m_Lua(lua) {}

    void Read(int index, const Type& type, void* value) {
        // An index beyond the top gives LUA_TNONE, which is -1. Raising it to LUA_TNIL makes a
        // missing argument count as nil.
        const int kind = std::max(lua_type(m_Lua, index), LUA_TNIL);
        switch (type.kind) {
        case Kind::Bool:
            // Nil reads as false, whereas the number kinds below refuse it.
            if (kind != LUA_TBOOLEAN && kind != LUA_TNIL) break;
            At<bool>(value) = lua_toboolean(m_Lua, index);
            return;
        case Kind::Integer:
        case Kind::Enum:
            if (kind != LUA_TNUMBER) break;
            return ReadInteger(index, type, value);
        case Kind::Float:
            if (kind != LUA_TNUMBER) break;
            At<float>(value) = static_cast<float>(lua_tonumber(m_Lua, index));
            return;
        case Kind::Double:
            if (kind != LUA_TNUMBER) break;
            At<double>(value) = lua_tonumber(m_Lua, index);
            return;
        case Kind::String: At<std::string>(value) = Text(index, type); return;
        case Kind::StringView: At<std::string_view>(value) = Text(index, type); return;
        case Kind::Bytes: At<Bytes>(value) = ToBytes(Text(index, type)); return;
        case Kind::ByteView: At<ByteView>(value) = AsBytes(Text(index, type)); return;
        case Kind::Optional: return ReadOptional(index, type, value);
        case Kind::Sequence: return ReadSequence(index, type, value);
        case Kind::Class: return ReadValue(index, type, value);
        case Kind::Ref: At<RefBase>(value) = Object(index, *type.element); return;
        case Kind::WeakRef: At<WeakRefBase>(value) = WeakRefBase(Object(index, *type.element).counted()); return;
        case Kind::Callback: At<CallbackBase>(value) = ToCallback(m_Lua, index, type); return;
        case Kind::Event: At<EventBase>(value) = Listeners(index, type); return;
        case Kind::Any: At<Any>(value) = Anything(index); return;
        case Kind::TypePointer: {
            const Box* box = ToBox(m_Lua, index, Box::Tag::Type);
            // Nil gives a null pointer. Other values must be a type that was handed to the script.
            if (!box && kind != LUA_TNIL) break;
            At<const Type*>(value) = box ? box->type : nullptr;
            return;
        }
        default: break;
        }
        // Reached by each case that breaks out of the switch, and by kinds that cannot be read.
        FailOnMismatch(m_Lua, index, type);
    }

    // Builds a new counted object from a table. The reference holds it while it is filled, so a
    // failure halfway releases it. Filling needs the address of the object as its own type, which
    // fromCounted derives from the counted base.
    RefBase NewObject(int index, const Type& type) {
        if (!lua_istable(m_Lua, index) || !IsMadeFromTable(type)) FailOnMismatch(m_Lua, index, type);
        const RefBase object = type.create();
        void* self = type.fromCounted(object.counted());
        if (type.sequence)
            FillSequence(index, type, self);
        else if (type.map)
            FillMap(index, type, self);
        else
            FillRecord(index, type, self);
        return object;
    }

private:
    void ReadInteger(int index, const Type& type, void* value) {
        // 2.0 passes as 2, while 2.5 is refused here. A whole number can still fail below, such as
        // 300 for an integer of eight bits.
        int isWhole = 0;
        const lua_Integer number = lua_tointegerx(m_Lua, index, &isWhole);
        if (!isWhole) throw Mismatch(fmt::format("must be a whole number, got {}", lua_tonumber(m_Lua, index)));
        if (!type.WriteInteger(value, number))
            throw Mismatch(fmt::format("must fit {}, got {}", WithArticle(type.name), number));
    }

    /// Valid while the value is on the stack, or in a table that is.
    std::string_view Text(int index, const Type& type) {
        if (lua_isnoneornil(m_Lua, index)) return {};
        // lua_tolstring turns a number into a string in its stack slot. At depth 0 that slot
        // outlives the read, but inside a table it is popped and the table still holds the number,
        // so a view would be left without its text. A std::string copies the text and can take
        // numbers at any depth. The byte kinds take none.
        const bool takesNumber = type.kind == Kind::String || (type.kind == Kind::StringView && m_Depth == 0);
        const int kind = lua_type(m_Lua, index);
        if (kind != LUA_TSTRING && !(kind == LUA_TNUMBER && takesNumber)) FailOnMismatch(m_Lua, index, type);
        // The length is taken from Lua, so text with zero bytes in it stays whole.
        size_t length = 0;
        const char* text = lua_tolstring(m_Lua, index, &length);
        return {text, length};
    }

    void ReadOptional(int index, const Type& type, void* value) {
        if (lua_isnoneornil(m_Lua, index)) {
            type.sequence->resize(value, 0);
            return;
        }
        // The item is converted apart first, so the old content stays if the conversion fails.
        Reflect::Value item(*type.element);
        Read(index, *type.element, item.get());
        type.sequence->set(value, 0, item.get());
    }

    /// Takes a table, a host list, or nil for none. `value` changes only when all items convert.
    void ReadSequence(int index, const Type& type, void* value) {
        Reflect::Value whole(type);
        const Box* list = ToBox(m_Lua, index);
        // The element types must be the same, but the containers may differ. With nil no branch
        // applies, and the freshly made sequence is assigned as it is.
        if (list && list->type->sequence && list->type->element == type.element)
            CopyItems(*list, type, whole.get());
        else if (lua_istable(m_Lua, index))
            FillSequence(index, type, whole.get());
        else if (!lua_isnoneornil(m_Lua, index))
            FailOnMismatch(m_Lua, index, type);
        type.assign(value, whole.get());
    }

    static void Resize(const Type& type, void* self, size_t count) {
        // Resizing fails for a sequence that cannot take this count. One that holds three items
        // and gets a table of two reports "must have 3 items, got 2".
        if (!type.sequence->resize(self, count))
            throw Mismatch(fmt::format("must have {} items, got {}", type.sequence->size(self), count));
    }

    static void CopyItems(const Box& list, const Type& type, void* self) {
        const size_t count = list.type->sequence->size(list.self);
        Resize(type, self, count);
        const Reflect::Value item(*type.element);
        for (size_t position = 0; position < count; ++position) {
            list.type->sequence->get(list.self, position, item.get());
            type.sequence->set(self, position, item.get());
        }
    }

    void FillSequence(int index, const Type& type, void* self) {
        // The raw length ignores a __len metamethod, and the limit is checked before memory is
        // claimed for the items.
        const size_t count = lua_rawlen(m_Lua, index);
        if (count > kLongestTable)
            throw Mismatch(fmt::format("must have at most {} items, got {}", kLongestTable, count));
        Resize(type, self, count);
        for (size_t position = 0; position < count; ++position) {
            const Reflect::Value item(*type.element);
            lua_rawgeti(m_Lua, index, static_cast<lua_Integer>(position) + 1);
            // Items are named by their Lua index, so the first is "item 1".
            ReadPart(*type.element, item.get(), [&] { return fmt::format("item {}", position + 1); });
            type.sequence->set(self, position, item.get());
        }
    }

    void FillMap(int index, const Type& type, void* self) {
        // lua_next needs the previous key on top when it is called again. The value is read first,
        // and ReadPart pops it, which uncovers the key.
        for (lua_pushnil(m_Lua); lua_next(m_Lua, index);) {
            const Reflect::Value key(*type.key);
            const Reflect::Value value(*type.element);
            ReadPart(*type.element, value.get(), [] { return "a value"; });
            // The key is read from a copy. ReadPart pops what it reads, and reading a number as
            // text changes its slot into a string, which would make lua_next lose its place.
            lua_pushvalue(m_Lua, -1);
            ReadPart(*type.key, key.get(), [] { return "a key"; });
            type.map->set(self, key.get(), value.get());
        }
    }

    /// Takes the fields that the record has and ignores the others: scripts hand over rows of their own tables.
    void FillRecord(int index, const Type& type, void* self) {
        bool tookAny = false;
        for (const auto& [name, named] : ScriptClass::Of(type).instance) {
            // Members that can only be read are passed over, even if the table has a value under
            // their name.
            if (named.writes.empty()) continue;
            // This lookup honours __index, so values that a table inherits are taken too. Nil
            // leaves the member at its default.
            if (lua_getfield(m_Lua, index, name.c_str()) == LUA_TNIL) {
                lua_pop(m_Lua, 1);
                continue;
            }
            tookAny = true;
            // The first write comes from the class nearest to the type, as bases are flattened
            // later.
            const auto& [member, path, plain] = named.writes[0];
            if (member->role == Reflect::Role::Field) {
                ReadPart(*member->type, member->address(path.Follow(self)),
                         [&] { return fmt::format("field '{}'", named.name); });
            } else {
                // A setter does not go through ReadPart, so its level is counted here and its
                // value, which WriteMember leaves on the stack, is popped here.
                const Level level(m_Lua);
                WriteMember(m_Lua, named, self, lua_gettop(m_Lua));
                lua_pop(m_Lua, 1);
            }
        }
        // A list such as {1, 2} names no field and is refused. An empty table is accepted and
        // leaves the defaults, and so is a table that has just unknown names.
        if (!tookAny && lua_rawlen(m_Lua, index) > 0)
            throw Mismatch(fmt::format("must name the fields of {}, got a list", WithArticle(type.name)));
    }

    /// Converts and pops the value on top, which came out of a table.
    template <class Name> void ReadPart(const Type& type, void* value, const Name& name) {
        const Level level(m_Lua);
        ++m_Depth;
        try {
            Read(lua_gettop(m_Lua), type, value);
        } catch (const Mismatch& why) {
            throw Mismatch(fmt::format("has {} that {}", name(), why.what()));
        }
        --m_Depth;
        lua_pop(m_Lua, 1);
    }

    void ReadValue(int index, const Type& type, void* value) {
        if (&type == &ClassOf<Json>()) {
            At<Json>(value) = ReadJson(m_Lua, index);
            return;
        }
        const Box* box = ToBox(m_Lua, index);
        // A host object of the type or of one derived from it is copied from its part of that
        // type. Others give null here and go on to the table check, which refuses them.
        if (const void* source = box && type.assign ? box->type->Upcast(box->self, type) : nullptr)
            return type.assign(value, source);
        if (!lua_istable(m_Lua, index) || !type.construct) FailOnMismatch(m_Lua, index, type);
        // The record is filled apart and assigned at the end, so a bad field leaves the target as
        // it was.
        const Reflect::Value whole(type);
        FillRecord(index, type, whole.get());
        type.assign(value, whole.get());
    }

    // Nil gives an empty reference. An existing object comes first, then a handle on the Lua table
    // or function itself, and last a new object built from a table.
    RefBase Object(int index, const Type& type) {
        if (lua_isnoneornil(m_Lua, index)) return {};
        // A box without a counted object has nothing to share, so it falls through to NewObject,
        // which refuses it.
        if (const Box* box = ToBox(m_Lua, index); box && !box->object.IsEmpty() && box->type->IsA(type))
            return box->object;
        if (lua_istable(m_Lua, index) && ClassOf<LuaTable>().IsA(type))
            return LuaState::Of(m_Lua).Hold<LuaTable>(m_Lua, index);
        if (lua_isfunction(m_Lua, index) && ClassOf<LuaFunction>().IsA(type))
            return LuaState::Of(m_Lua).Hold<LuaFunction>(m_Lua, index);
        return NewObject(index, type);
    }

    EventBase Listeners(int index, const Type& type) {
        // An event of the very same type is taken over. Other values have to convert to a
        // callback, which becomes the single listener.
        if (const Box* box = ToEventBox(m_Lua, index); box && box->type == &type) return At<EventBase>(box->self);
        EventBase event;
        event.AddErased(ToCallback(m_Lua, index, type));
        return event;
    }

    Any Anything(int index) {
        LuaState& state = LuaState::Of(m_Lua);
        switch (lua_type(m_Lua, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(m_Lua, index) != 0;
        case LUA_TNUMBER:
            // Integers and floats stay apart, so 3 and 3.0 arrive as different types.
            return lua_isinteger(m_Lua, index) ? Any(lua_tointeger(m_Lua, index)) : Any(lua_tonumber(m_Lua, index));
        case LUA_TSTRING: return std::string(Text(index, Reflect::TypeOf<std::string>()));
        case LUA_TTABLE: return state.Hold<LuaTable>(m_Lua, index);
        case LUA_TFUNCTION: return state.Hold<LuaFunction>(m_Lua, index);
        default:
            if (const Box* box = ToBox(m_Lua, index, Box::Tag::Type)) return *box->type;
            // A value without a counted object is wrapped in a Boxed together with its type, so
            // that the host still gets a reference.
            if (const Box* box = ToBox(m_Lua, index))
                return box->object.IsEmpty() ? Any(New<Boxed>(*box->type, box->self)) : Any(box->object);
            return state.Hold<LuaValue>(m_Lua, index);
        }
    }

    lua_State* m_Lua;
    int m_Depth = 0;
};

// A table suits a LuaTable with 100, a container made from it with 70 and a record with 40. Nil
// suits any reference, but with 40 it ranks below nil for an optional, which has 70.
int ReferenceSuitability(lua_State* lua, int index, int kind, const Type& target) {
    if (kind == LUA_TNIL) return kConverted;
    if (kind == LUA_TFUNCTION) return ClassOf<LuaFunction>().IsA(target) ? kExact : 0;
    if (kind != LUA_TTABLE) return InstanceSuitability(lua, index, target);
    if (ClassOf<LuaTable>().IsA(target)) return kExact;
    return !IsMadeFromTable(target) ? 0 : target.element ? kClose : kConverted;
}

} // namespace

// The index is made absolute because a negative one would point elsewhere once nested values are
// pushed.
void Read(lua_State* lua, int index, const Type& type, void* value) {
    Reader(lua).Read(lua_absindex(lua, index), type, value);
}

// Reads what a script returned. VarArgs takes the values from the index up to the top, so index 2
// with a top of 4 gives three. For other types nil leaves the value as it was. A mismatch ends as
// a failure that starts with the place.
void ReadResult(lua_State* lua, int index, const Type& type, void* value, std::string_view place) {
    luaL_checkstack(lua, LUA_MINSTACK, nullptr);
    try {
        if (type.kind == Kind::VarArgs)
            for (const int top = lua_gettop(lua); index <= top; ++index)
                Read(lua, index, Reflect::TypeOf<Any>(), &At<VarArgs>(value).emplace_back());
        else if (type.kind != Kind::Void && !lua_isnoneornil(lua, index))
            Read(lua, index, type, value);
    } catch (const Mismatch& why) {
        Engine::Fail("{} {}", place, why.what());
    }
}

// Unlike Read, this passes the index on unchanged, so it must be absolute already.
RefBase ReadNewObject(lua_State* lua, int index, const Type& type) {
    return Reader(lua).NewObject(index, type);
}

// Estimates without converting, so a positive score does not promise that Read succeeds: of a
// table meant for a sequence, just the first item is looked at.
int Suitability(lua_State* lua, int index, const Type& type) {
    const int kind = lua_type(lua, index);
    const int ifNil = kind == LUA_TNIL ? kLastResort : 0;
    switch (type.kind) {
    case Kind::Bool: return kind == LUA_TBOOLEAN ? kExact : ifNil;
    case Kind::Integer:
    case Kind::Enum:
    case Kind::Float:
    case Kind::Double: return kind == LUA_TNUMBER ? NumberSuitability(lua, index, type) : 0;
    case Kind::String:
    // Nil becomes empty text and scores 10, twice what it scores for a boolean.
    case Kind::StringView: return kind == LUA_TSTRING ? kExact : kind == LUA_TNUMBER ? kLastResort : ifNil * 2;
    case Kind::Bytes:
    case Kind::ByteView: return kind == LUA_TSTRING ? kClose : ifNil;
    case Kind::Optional: return kind == LUA_TNIL ? kClose : Suitability(lua, index, *type.element);
    case Kind::Sequence: {
        const Box* list = ToBox(lua, index);
        if (list) return list->type->sequence && list->type->element == type.element ? kConverted : 0;
        if (kind != LUA_TTABLE) return ifNil;
        // A table without a first item scores 39, just below the 40 of a record, so {x = 1}
        // prefers the record. A first item that fits exactly is capped at 99, which keeps a
        // LuaTable parameter ahead with 100.
        const bool isEmpty = lua_rawgeti(lua, index, 1) == LUA_TNIL;
        const int first = isEmpty ? kConverted - 1 : Suitability(lua, lua_gettop(lua), *type.element);
        lua_pop(lua, 1);
        return std::min(first, kExact - 1);
    }
    case Kind::Class:
        if (&type == &ClassOf<Json>()) return kAnything;
        return kind == LUA_TTABLE ? (type.construct ? kConverted : 0) : InstanceSuitability(lua, index, type);
    case Kind::Ref:
    case Kind::WeakRef: return ReferenceSuitability(lua, index, kind, *type.element);
    case Kind::Callback:
    case Kind::Event: return kind == LUA_TFUNCTION ? kExact : kind == LUA_TNIL ? kConverted : 0;
    case Kind::Any: return kAnything;
    case Kind::TypeValue: return ToBox(lua, index, Box::Tag::Type) ? kExact : 0;
    case Kind::TypePointer: return ToBox(lua, index, Box::Tag::Type) ? kExact : ifNil;
    default: return 0;
    }
}

// Host objects are told apart by the tag of their box before the Lua type name is used, which
// would be just "userdata" for them.
std::string DescribeValue(lua_State* lua, int index) {
    if (lua_isnoneornil(lua, index)) return "nil";
    if (const Box* box = ToBox(lua, index)) return WithArticle(box->type->DisplayName());
    if (const Box* box = ToBox(lua, index, Box::Tag::Type)) return "the type " + box->type->DisplayName();
    return WithArticle(ToBox(lua, index, Box::Tag::Event) ? "event" : luaL_typename(lua, index));
}

// The text starts with "must be" so that callers can put a place or "has item 3 that" in front of
// it.
void FailOnMismatch(lua_State* lua, int index, const Type& wanted) {
    throw Mismatch(fmt::format("must be {}, got {}", DescribeWanted(wanted), DescribeValue(lua, index)));
}

} // namespace Engine::Detail
