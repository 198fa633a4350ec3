// Calls from Lua into the host: choosing an overload, converting its arguments and pushing its results.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

using Reflect::Kind;
using Reflect::Parameter;
using Reflect::Passing;

/// The generator refuses more.
constexpr int kMostParameters = 24;

/// An argument or result that is a number or a flag.
union Plain {
    Plain() {}
    bool flag;
    int32_t integer;
    float single;
    double real;
};

/// The types of arguments and results that a plain call takes.
bool IsPlainType(const Type& type) {
    return (type.kind == Kind::Float && type.size == sizeof(float)) ||
           (type.kind == Kind::Integer && type.size == sizeof(int32_t)) || type.kind == Kind::Bool;
}

/// Null when the value is not a plain one of that type; then the general conversion decides.
void* ConvertPlain(lua_State* lua, int index, const Type& type, Plain& plain) {
    if (type.kind == Kind::Float && lua_type(lua, index) == LUA_TNUMBER)
        return &(plain.single = static_cast<float>(lua_tonumber(lua, index)));
    if (type.kind == Kind::Integer && type.size == sizeof(int32_t) && lua_isinteger(lua, index)) {
        const lua_Integer value = lua_tointeger(lua, index);
        if (value >= INT32_MIN && value <= UINT32_MAX) return &(plain.integer = static_cast<int32_t>(value));
    }
    if (type.kind == Kind::Bool && lua_type(lua, index) == LUA_TBOOLEAN)
        return &(plain.flag = lua_toboolean(lua, index));
    return nullptr;
}

/// The converted arguments of one call. Numbers, booleans, views and objects need neither allocation nor clean-up.
class Arguments {
public:
    explicit Arguments(lua_State* lua) : m_Lua(lua) {}
    Arguments(const Arguments&) = delete;
    ~Arguments() {
        if (m_Made > 0) std::destroy_n(m_Values.items, m_Made);
    }

    /// Converts the stack from `first` on, and says for how many of the parameters that was enough.
    int Convert(std::span<const Parameter> parameters, int required, int first, int top) {
        int count = 0;
        for (m_Index = first; count < static_cast<int>(parameters.size()); ++count) {
            const Parameter& parameter = parameters[count];
            if (parameter.passing == Passing::Out) {
                m_Pointers[count] = Make().Construct(*parameter.type);
                continue;
            }
            if (count >= required && TakesDefault(*parameter.type, top)) break;
            m_Pointers[count] = Convert(parameter, m_Plain[count], top);
            ++m_Index;
        }
        return count;
    }

    void* const* pointers() const { return m_Pointers; }
    /// The stack index at which Convert failed.
    int index() const { return m_Index; }

private:
    union Values {
        Values() {}
        ~Values() {}
        Reflect::Value items[kMostParameters];
    };

    Reflect::Value& Make() { return *new (&m_Values.items[m_Made++]) Reflect::Value; }

    /// Trailing nils stand for defaults, except where nil is a value of its own.
    bool TakesDefault(const Type& type, int top) const {
        if (m_Index > top) return true;
        for (int index = m_Index; index <= top; ++index)
            if (!lua_isnil(m_Lua, index)) return false;
        return type.kind != Kind::Optional && type.kind != Kind::Ref && type.kind != Kind::Any &&
               type.kind != Kind::VarArgs;
    }

    void* Convert(const Parameter& parameter, Plain& plain, int top) {
        if (void* converted = ConvertPlain(m_Lua, m_Index, *parameter.type, plain)) return converted;
        return ConvertOther(parameter, top);
    }

    [[gnu::noinline]] void* ConvertOther(const Parameter& parameter, int top) {
        const Type& type = *parameter.type;
        if (type.kind == Kind::TypeValue) {
            const Box* box = ToBox(m_Lua, m_Index, Box::Tag::Type);
            if (!box) FailOnMismatch(m_Lua, m_Index, type);
            return const_cast<Type*>(box->type);
        }
        if (type.kind == Kind::Class) {
            const Box* box = ToBox(m_Lua, m_Index);
            void* inPlace = box ? box->type->Upcast(box->self, type) : nullptr;
            if (inPlace && (parameter.passing == Passing::In || !type.copy)) return inPlace;
            if (inPlace) return Make().Construct(type, [&](void* memory) { type.copy(memory, inPlace); });
            if (!type.construct) FailOnMismatch(m_Lua, m_Index, type);
        }
        void* value = Make().Construct(type);
        if (type.kind != Kind::VarArgs)
            Read(m_Lua, m_Index, type, value);
        else
            for (; m_Index <= top; ++m_Index)
                Read(m_Lua, m_Index, Reflect::TypeOf<Any>(), &static_cast<VarArgs*>(value)->emplace_back());
        return value;
    }

    lua_State* m_Lua;
    int m_Index;
    int m_Made = 0;
    void* m_Pointers[kMostParameters];
    Plain m_Plain[kMostParameters];
    Values m_Values;
};

PlainKind KindOf(const Type& type) {
    if (type.kind == Kind::Float) return PlainKind::Float;
    return type.kind == Kind::Integer ? PlainKind::Integer : PlainKind::Bool;
}

/// A method call with as many plain arguments as it has parameters, or -1 for the general path, which also gives the
/// errors. It reads nothing of the member but its function, and of its types only that of an integer result.
int CallPlain(lua_State* lua, const Overload& overload, void* self, int first) {
    const PlainCall& plain = overload.plain;
    if (lua_gettop(lua) - first + 1 != plain.count) return -1;
    Plain values[PlainCall::kMostParameters];
    void* pointers[PlainCall::kMostParameters];
    // The conversions of ConvertPlain, by kinds found once.
    for (int index = 0; index < plain.count; ++index) {
        const int at = first + index;
        Plain& value = values[index];
        pointers[index] = &value;
        switch (plain.parameters[size_t(index)]) {
        case PlainKind::Float:
            if (lua_type(lua, at) != LUA_TNUMBER) return -1;
            value.single = static_cast<float>(lua_tonumber(lua, at));
            break;
        case PlainKind::Integer: {
            if (!lua_isinteger(lua, at)) return -1;
            const lua_Integer number = lua_tointeger(lua, at);
            if (number < INT32_MIN || number > UINT32_MAX) return -1;
            value.integer = static_cast<int32_t>(number);
            break;
        }
        default:
            if (lua_type(lua, at) != LUA_TBOOLEAN) return -1;
            value.flag = lua_toboolean(lua, at);
        }
    }
    Plain result;
    overload.member->call(overload.path.Follow(self), pointers, plain.count, &result);
    switch (plain.result) {
    case PlainKind::None: return 0;
    case PlainKind::Float: lua_pushnumber(lua, result.single); return 1;
    case PlainKind::Bool: lua_pushboolean(lua, result.flag); return 1;
    default: return Push(lua, *overload.member->type, &result); // signed or not
    }
}

/// An extension takes the object, which stands before the other arguments, as its first one.
int FirstArgument(const Overload& overload, bool hasSelf, int first) {
    return hasSelf && overload.member->isStatic ? first - 1 : first;
}

/// 0 when the member cannot take the arguments.
int Suitability(lua_State* lua, const Reflect::Member& member, int index, int top) {
    // Each default that is used costs a little, so that an exact count wins between equal types.
    int total = kMostParameters + 1;
    for (int position = 0; position < static_cast<int>(member.parameters.size()); ++position) {
        const Parameter& parameter = member.parameters[position];
        if (parameter.passing == Passing::Out) continue;
        if (parameter.type->kind == Kind::VarArgs) return total - 1;
        if (index > top && position < member.required) return 0;
        if (index > top) {
            --total;
            continue;
        }
        const int own = Detail::Suitability(lua, index++, *parameter.type);
        if (own == 0) return 0;
        total += own * kMostParameters;
    }
    return index > top ? total : 0;
}

/// When nothing suits, the only overload that has room for the arguments gives the most useful message, and may yet
/// take nil for those that are missing.
const Overload& OnlyCandidate(lua_State* lua, const NamedMember& named, const std::vector<Overload>& overloads,
                              bool hasSelf, int first) {
    const int top = lua_gettop(lua);
    std::vector<const Overload*> exact;
    std::vector<const Overload*> longer;
    for (const Overload& overload : overloads) {
        const auto isArgument = [](const Parameter& parameter) { return parameter.passing != Passing::Out; };
        const std::span<const Parameter> parameters = overload.member->parameters;
        const int given = top - FirstArgument(overload, hasSelf, first) + 1;
        if (given > std::ranges::count_if(parameters, isArgument)) continue;
        (given >= std::ranges::count_if(parameters.first(overload.member->required), isArgument) ? exact : longer)
            .push_back(&overload);
    }
    if (const auto& candidates = exact.empty() ? longer : exact; candidates.size() == 1) return *candidates[0];

    std::vector<std::string> given;
    for (int index = first; index <= top; ++index) given.push_back(DescribeValue(lua, index));
    Engine::Fail("{}: no overload takes ({})", named.Label(), fmt::join(given, ", "));
}

[[noreturn]] void FailOnArgument(const NamedMember& named, const Overload& overload, int number, const Mismatch& why) {
    if (overload.member->role == Reflect::Role::Setter) Engine::Fail("{}: the value {}", named.Label(), why.what());
    Engine::Fail("{}: argument {} {}", named.Label(), number, why.what());
}

} // namespace

bool IsPlainCall(const Reflect::Member& member) {
    if (member.role != Reflect::Role::Method || member.isStatic || !member.call) return false;
    if (member.required != static_cast<int>(member.parameters.size())) return false;
    if (member.type->kind != Kind::Void && !IsPlainType(*member.type)) return false;
    return std::ranges::all_of(member.parameters, [](const Parameter& parameter) {
        return parameter.passing == Passing::In && IsPlainType(*parameter.type);
    });
}

PlainCall PlainCall::Of(const Reflect::Member& member) {
    PlainCall plain;
    if (!IsPlainCall(member) || member.parameters.size() > size_t(kMostParameters)) return plain;
    plain.isPlain = true;
    plain.count = uint8_t(member.parameters.size());
    plain.result = member.type->kind == Kind::Void ? PlainKind::None : KindOf(*member.type);
    for (size_t index = 0; index < member.parameters.size(); ++index)
        plain.parameters[index] = KindOf(*member.parameters[index].type);
    return plain;
}

const Overload* ChooseOverload(lua_State* lua, const std::vector<Overload>& overloads, bool hasSelf, int first) {
    const Overload* best = nullptr;
    int bestSuitability = 0;
    for (int top = lua_gettop(lua);; --top) {
        for (const Overload& overload : overloads) {
            const int own = Suitability(lua, *overload.member, FirstArgument(overload, hasSelf, first), top);
            if (own > bestSuitability) std::tie(best, bestSuitability) = std::pair(&overload, own);
        }
        if (best || top < first || !lua_isnil(lua, top)) return best;
    }
}

int Call(lua_State* lua, const NamedMember& named, const std::vector<Overload>& overloads, void* self, int first) {
    if (overloads.size() == 1 && overloads[0].plain.isPlain && self)
        if (const int results = CallPlain(lua, overloads[0], self, first); results >= 0) return results;
    const Overload* overload = overloads.data();
    if (overloads.size() > 1) overload = ChooseOverload(lua, overloads, self, first);
    if (!overload) overload = &OnlyCandidate(lua, named, overloads, self, first);
    const Reflect::Member& member = *overload->member;

    Arguments arguments(lua);
    int count = 0;
    try {
        if (member.parameters.size() > LUA_MINSTACK / 2) luaL_checkstack(lua, kMostParameters + LUA_MINSTACK, nullptr);
        count = arguments.Convert(member.parameters, member.required, FirstArgument(*overload, self, first),
                                  lua_gettop(lua));
    } catch (const Mismatch& why) {
        FailOnArgument(named, *overload, arguments.index() - first + 1, why);
    }

    void* declarer = member.isStatic ? nullptr : overload->path.Follow(self);
    Reflect::Value result;
    result.Construct(*member.type, [&](void* memory) { member.call(declarer, arguments.pointers(), count, memory); });

    int results = member.type->kind == Kind::Void ? 0 : Push(lua, *member.type, result.get());
    for (int index = 0; index < count; ++index)
        if (const Parameter& parameter = member.parameters[index]; parameter.passing != Passing::In)
            results += Push(lua, *parameter.type, arguments.pointers()[index]);
    return results;
}

int CallBack(lua_State* lua, const Type& signature, int first, const std::function<void(void* const*, void*)>& call) {
    const int count = static_cast<int>(signature.arguments.size());
    if (count > kMostParameters) Engine::Fail("this callback has too many parameters");
    luaL_checkstack(lua, count + LUA_MINSTACK, nullptr);
    Arguments arguments(lua);
    try {
        arguments.Convert(signature.arguments, count, first, lua_gettop(lua));
    } catch (const Mismatch& why) {
        Engine::Fail("the callback's argument {} {}", arguments.index() - first + 1, why.what());
    }
    if (signature.element->kind == Kind::Void) {
        call(arguments.pointers(), nullptr);
        return 0;
    }
    const Reflect::Value result(*signature.element);
    call(arguments.pointers(), result.get());
    return Push(lua, *signature.element, result.get());
}

} // namespace Engine::Detail
