/*
 * Completes the description of a class or enumeration and registers it. A declaration takes the
 * names and lists it is given, adds the operations that templates can build for T, and ends in
 * Publish, which fills the slot that ClassOf refers to. Pointers to that slot taken earlier
 * therefore see the finished description.
 */
#pragma once

// What the generated tables are written in. Nothing else includes this.

#include "engine/reflect/TypeOf.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-result"

namespace Engine::Reflect::Tables {

using Reflect::Alias;
using Reflect::At;
using Reflect::Base;
using Reflect::Collaborator;
using Reflect::Enumerator;
using Reflect::LetGoOf;
using Reflect::Member;
using Reflect::Parameter;
using Reflect::Passing;
using Reflect::Role;
using Reflect::StoredMember;
using Reflect::TypeOf;

// A string_view must not be built from a null pointer, so null becomes empty text.
inline std::string_view TextOrEmpty(const char* text) {
    return text ? text : "";
}

template <class T> std::vector<std::remove_const_t<T>> ToVector(std::span<T> items) {
    return {items.begin(), items.end()};
}

template <class T, class Result> Result MakeDefault() {
    // This fails only when called, so code that names such a class still compiles.
    if constexpr (!requires { new T(); })
        Fail("{} cannot be constructed without arguments", ClassOf<T>().name);
    else if constexpr (std::is_base_of_v<Counted, T>)
        return New<T>();
    else
        return T();
}

template <class T, class B> Base BaseOf() {
    // No base is virtual, so the conversion only adds a constant and reads nothing.
    constexpr uintptr_t kAnywhere = 4096;
    // A base 16 bytes into T gives 4112, and 4112 - 4096 = 16. A null pointer would stay null in
    // the conversion and hide the offset.
    const B* base = reinterpret_cast<const T*>(kAnywhere);
    return {&ClassOf<B>(), static_cast<ptrdiff_t>(reinterpret_cast<uintptr_t>(base) - kAnywhere)};
}

template <class T> bool Publish(const Type& type) {
    // The assignment yields the slot itself, so Register gets that and not the parameter, which
    // dies on return.
    Detail::Register(Detail::s_Declared<T> = type);
    return true;
}

/// Completes what the generator found with what only the compiler knows.
template <class T, bool kMayBeValue> bool DeclareClass(Type type) {
    type.kind = Kind::Class;
    type.identity = &typeid(T);
    if constexpr (std::is_base_of_v<Counted, T>) {
        constexpr Type kCounted = CountedType<T>("");
        type.create = kCounted.create;
        type.toCounted = kCounted.toCounted;
        type.fromCounted = kCounted.fromCounted;
    } else if constexpr (std::is_polymorphic_v<T>) {
        // An interface can be reached from a counted object, but gets no operations to create or
        // copy it.
        type.fromCounted = Detail::CountedOperations<T>::FromCounted;
    } else if constexpr (kMayBeValue && std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T> &&
                         alignof(T) <= alignof(double)) {
        constexpr Type kValue = ValueType<T>(Kind::Class, "");
        type.size = kValue.size;
        type.construct = kValue.construct;
        type.copy = kValue.copy;
        type.assign = kValue.assign;
        type.destroy = kValue.destroy;
    }
    return Publish<T>(type);
}

template <class T>
bool DeclareEnum(const char* name, const char* fullName, bool isHidden, std::span<const Enumerator> enumerators) {
    using Integer = std::underlying_type_t<T>;
    // The value is handled as its underlying integer, whose size selects the width in ReadInteger
    // and WriteInteger.
    Type type = ValueType<Integer>(Kind::Enum, name);
    type.fullName = fullName;
    type.isSigned = std::is_signed_v<Integer>;
    type.isHidden = isHidden;
    type.enumerators = enumerators;
    return Publish<T>(type);
}

} // namespace Engine::Reflect::Tables
