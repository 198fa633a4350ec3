#pragma once

// Handles by which the host holds and uses tables and functions of the scripts. Values cross as they do in calls from
// Lua (docs/architecture.md). A failure inside Lua, a value of the wrong kind and a disposed runtime all throw.

#include "engine/reflect/TypeOf.h"

namespace Engine {

namespace Detail {
class LuaState;
}

/// An error raised in Lua; the text ends with the Lua traceback.
class HOST_ONLY ScriptError : public Error {
public:
    using Error::Error;
};

/// Refers to any bindable value on its way to Lua, for the length of one call.
class HOST_ONLY LuaArgument {
public:
    template <class T> LuaArgument(const T& source) {
        if constexpr (std::is_null_pointer_v<T>) {
            Refer(m_Object);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            Refer(m_Text = source);
        } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const Counted*>) {
            Refer(m_Object = Detail::ToCounted(source));
        } else {
            Refer(source);
        }
    }
    LuaArgument(const LuaArgument&) = delete;

    const Type* type;
    const void* value;

private:
    template <class T> void Refer(const T& source) {
        type = &Reflect::TypeOf<T>();
        value = &source;
    }

    std::string_view m_Text;
    Ref<Counted> m_Object;
};

/// Keeps a Lua value from being collected. Each crossing makes a new handle; IsSame compares the values.
class HOST_ONLY LuaValue : public Counted {
public:
    /// Made by the binding, from the value on top of the runtime's stack.
    LuaValue(Detail::LuaState& state, int slot, const void* identity);
    LuaValue(const LuaValue&) = delete;
    ~LuaValue() override;

    bool IsScriptValue() const final { return true; }
    bool IsSame(const LuaValue& other) const { return m_Identity == other.m_Identity; }
    /// False once the runtime is disposed.
    bool isUsable() const;

protected:
    friend class Detail::LuaState;

    Ref<Detail::LuaState> m_State;
    int m_Slot;
    const void* m_Identity;
};

/// Reading honours metatables, and gives the type's default (0, "", none) for nil.
class HOST_ONLY LuaTable : public LuaValue {
public:
    using LuaValue::LuaValue;

    template <class T = Any> T Get(const LuaArgument& key) const {
        T result{};
        Read(key, Reflect::TypeOf<T>(), &result);
        return result;
    }
    void Set(const LuaArgument& key, const LuaArgument& value);
    bool Has(const LuaArgument& key) const { return !Get(key).IsNil(); }

    /// Follows a dotted path such as "game.config.name"; a missing table on the way counts as nil.
    template <class T = Any> T GetPath(std::string_view path) const {
        T result{};
        ReadPath(path, Reflect::TypeOf<T>(), &result);
        return result;
    }
    /// The tables on the way must exist.
    void SetPath(std::string_view path, const LuaArgument& value);

    /// The whole table as a record, a vector, a List, a Map or Json.
    template <class T> T To() const {
        T result{};
        ReadWhole(Reflect::TypeOf<T>(), &result);
        return result;
    }

    /// As `#table`.
    int Length() const;
    /// A snapshot of the table's own keys and values.
    std::vector<std::pair<Any, Any>> Entries() const;
    void SetMetatable(const Ref<LuaTable>& metatable);
    /// An empty table of the same runtime.
    Ref<LuaTable> NewTable() const;

private:
    void Read(const LuaArgument& key, const Type& type, void* result) const;
    void ReadPath(std::string_view path, const Type& type, void* result) const;
    void ReadWhole(const Type& type, void* result) const;
};

class HOST_ONLY LuaFunction : public LuaValue {
public:
    LuaFunction(Detail::LuaState& state, int slot, const void* identity);
    ~LuaFunction() override;

    /// Gives the first result, the type's default for nil, or all results for VarArgs. A VarArgs argument is spread.
    template <class Result = void, class... Args> Result Call(const Args&... arguments) const {
        const LuaArgument list[] = {LuaArgument(arguments)..., LuaArgument(nullptr)};
        const std::span<const LuaArgument> passed(list, sizeof...(Args));
        if constexpr (std::is_void_v<Result>) {
            Invoke(passed, Reflect::TypeOf<void>(), nullptr);
        } else {
            Result result{};
            Invoke(passed, Reflect::TypeOf<Result>(), &result);
            return result;
        }
    }

private:
    void Invoke(std::span<const LuaArgument> arguments, const Type& type, void* result) const;
};

/// A Lua function that runs a piece at a time, up to each `coroutine.yield()`.
class HOST_ONLY LuaCoroutine : public LuaValue {
public:
    using LuaValue::LuaValue;

    /// Runs to the next yield and says whether the function has returned. The first call's arguments are the
    /// function's. A failure throws, with the coroutine's traceback.
    bool Resume(const VarArgs& arguments = {});
};

} // namespace Engine
