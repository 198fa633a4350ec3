#pragma once

#include "engine/reflect/Type.h"

#include <optional>
#include <variant>
#include <vector>

namespace Engine {

/// A copy of a value (a vector, a wait ...) inside an Any.
class HOST_ONLY Boxed : public Counted {
public:
    Boxed(const Type& type, const void* source) : m_Type(type) {
        m_Value.Construct(type, [&](void* memory) { type.copy(memory, source); });
    }

    const Type& type() const { return m_Type; }
    void* get() const { return m_Value.get(); }

private:
    const Type& m_Type;
    Reflect::Value m_Value;
};

/// Whatever a script can pass: nil, a boolean, a number, a text, a type or an object. Tables and functions are the
/// objects LuaTable and LuaFunction, and values are Boxed.
class HOST_ONLY Any {
public:
    using Variant = std::variant<std::monostate, bool, int64_t, double, std::string, const Type*, Ref<Counted>>;

    Any() = default;
    Any(std::nullptr_t) {}
    template <std::same_as<bool> T> Any(T flag) : value(flag) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Any(T number) : value(static_cast<int64_t>(number)) {}
    Any(double number) : value(number) {}
    Any(std::string text) : value(std::move(text)) {}
    Any(const char* text) : value(std::string(text)) {}
    Any(const Type& type) : value(&type) {}
    Any(const RefBase& object) {
        if (!object.IsEmpty()) value = Ref<Counted>(object.counted());
    }
    template <class T> static Any Box(const T& source) { return New<Boxed>(Reflect::ClassOf<T>(), &source); }

    Variant value;

    bool IsNil() const { return value.index() == 0; }
    /// The bool, int64_t, double or std::string held; null when it holds something else.
    template <class T> const T* If() const { return std::get_if<T>(&value); }
    /// An integer or a float.
    std::optional<double> AsNumber() const;
    /// The object as a T; empty when it is none.
    template <class T> Ref<T> As() const {
        const auto* object = If<Ref<Counted>>();
        return object ? object->template As<T>() : nullptr;
    }
    /// The boxed value; null when it is no T.
    template <class T> const T* Unbox() const {
        const Ref<Boxed> box = As<Boxed>();
        return box && &box->type() == &Reflect::ClassOf<T>() ? static_cast<const T*>(box->get()) : nullptr;
    }

    /// As the formatter prints it; an object by its ToString method or else its type's name; nil as "".
    std::string ToString() const;
    bool operator==(const Any&) const = default;
};

/// As the last parameter: all remaining arguments of a call from Lua.
struct HOST_ONLY VarArgs : std::vector<Any> {
    using std::vector<Any>::vector;
};

} // namespace Engine
