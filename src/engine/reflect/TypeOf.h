/*
 * Builds descriptions at compile time for types that have a Description, and refers to the
 * declared slot for the others. Each Make starts from ValueType or CountedType, which fill in
 * erased operations for one concrete T, and then links to the descriptions of its elements, keys
 * and arguments by address. Containers add an access table and, when counted, the members that
 * scripts can call through HandThunk. Beside this, LetGoOf walks a field by overload, entering
 * containers and owned objects to drop what could keep a cycle alive. The erased functions check
 * neither types nor indices, so callers must pass pointers to exactly the described type.
 */
#pragma once

// TypeOf<T>() for every type that can be bound, and the means to describe a class template by hand.

#include "engine/base/Bytes.h"
#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/reflect/Any.h"
#include "engine/reflect/Registry.h"

#include <array>
#include <new>

namespace Engine::Reflect {

/// Specialised with `static constexpr Type Make()` for everything but plain classes and enumerations.
template <class T> struct Description {};

namespace Detail {

// Being constant-initialised, this is ready before any dynamic initialiser runs. As an inline
// variable it has one address in the whole program, which comparing types by address relies on.
template <class T> inline constinit const Type s_Derived = Description<T>::Make();

// The primary template is empty, so the test holds just for specialisations that have a Make.
template <class T>
concept HasDescription = requires {
    &Description<T>::Make;
};

} // namespace Detail

// References and const are dropped first, so `const std::string&` and `std::string` share one
// description. For a declared class the result is a reference to its slot, whose address can be
// taken before the table has filled it.
template <class T> constexpr const Type& TypeOf() {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (Detail::HasDescription<Plain>)
        return Detail::s_Derived<Plain>;
    else
        return ClassOf<Plain>();
}

/// The value behind an erased pointer.
template <class T> T& At(const void* pointer) {
    // No conversion takes place: T must be the type that the pointer was erased from, not a base
    // or a subclass. The const is cast away so that one helper serves both readers and writers.
    return *static_cast<T*>(const_cast<void*>(pointer));
}

/// Does for one field what LetGo does for an object.
template <class T> void LetGoOf(T& field);

namespace Detail {

// This and the overloads below are more specialised than the one for a plain T&, so overload
// resolution prefers them and the general one gets what is left.
template <class T> void LetGoOfAny(Ref<T>& field) {
    LetGoOfReference(field, TypeOf<T>());
}
template <class T> void LetGoOfAny(Event<T>& field) {
    field.Clear();
}
template <class T> void LetGoOfAny(Callback<T>& field) {
    field = nullptr;
}
template <class T> void LetGoOfAny(std::function<T>& field) {
    field = nullptr;
}
inline void LetGoOfAny(Any& field) {
    // Only an Any that holds a counted reference can be cleared, and then only if the reference is
    // empty or leads to a script value. Numbers, text and references to other objects stay.
    if (const auto* object = field.If<Ref<Counted>>(); object && (!*object || (*object)->IsScriptValue())) field = {};
}
template <class T> void LetGoOfAny(std::optional<T>& field) {
    if (field) LetGoOf(*field);
}
template <class T> void LetGoOfAny(std::unique_ptr<T>& field) {
    // The pointer keeps its object; only what lies inside that object is let go. A pointer to a
    // non-class type has nothing to look into.
    if constexpr (std::is_class_v<T>)
        if (field) LetGoOfClass(TypeOf<T>(), field.get());
}
template <class A, class B> void LetGoOfAny(std::pair<A, B>& field) {
    LetGoOf(field.first);
    LetGoOf(field.second);
}
// A span does not own its items, so they are left to their owner.
template <class T> void LetGoOfAny(std::span<T>&) {}
template <class T> void LetGoOfAny(T& field) {
    // Taking the address of an item works only if iteration yields real references, which rules
    // out proxies such as those of a vector of bools.
    if constexpr (requires { std::addressof(*std::begin(field)); }) {
        // Scalars hold no references, so a string or a vector of numbers is passed over without a
        // loop.
        if constexpr (!std::is_scalar_v<std::remove_reference_t<decltype(*std::begin(field))>>)
            for (auto& item : field) LetGoOf(item);
    } else if constexpr (std::is_class_v<T>) {
        LetGoOfClass(ClassOf<T>(), &field);
    }
}

// Construct and Copy need raw memory, while Assign and Destroy need a live T; mixing them up leaks
// or touches an object that does not exist. `T()` value-initialises, so a plain number starts at
// zero.
template <class T> struct ValueOperations {
    static void Construct(void* memory) { new (memory) T(); }
    static void Copy(void* memory, const void* source) { new (memory) T(At<const T>(source)); }
    static void Assign(void* self, const void* source) { At<T>(self) = At<const T>(source); }
    static void Destroy(void* self) { At<T>(self).~T(); }
};

template <class T> struct CountedOperations {
    static RefBase Create() { return New<T>(); }
    // The cast goes through T because the Counted part need not lie at the start of the object.
    static Counted* ToCounted(void* self) { return static_cast<T*>(self); }
    static void* FromCounted(Counted* object) { return Engine::Detail::FromCounted<T>(object); }
};

template <class Container> struct SequenceOperations {
    using Item = typename Container::value_type;
    static size_t Size(const void* self) { return At<Container>(self).size(); }
    // `value` must be a constructed Item, and `index` must be below Size, since operator[] does
    // not check it.
    static void Get(const void* self, size_t index, void* value) { At<Item>(value) = At<Container>(self)[index]; }
    static void Set(void* self, size_t index, const void* value) { At<Container>(self)[index] = At<const Item>(value); }
    static bool Resize(void* self, size_t size) {
        if constexpr (std::is_default_constructible_v<Item> && requires(Container c) { c.resize(size); })
            At<Container>(self).resize(size);
        // The answer comes from the size reached, not from whether a resize was tried. A
        // std::array of 3 items has no resize, so it accepts 3 and refuses 4, unchanged.
        return Size(self) == size;
    }
    /// Not for a container whose items are made up when asked for, such as a vector of bools.
    static constexpr bool kHoldsItems = std::is_same_v<decltype(std::declval<Container&>()[0]), Item&>;
    static void* ItemAt(void* self, size_t index) {
        // The branch must be decided at compile time, because the address of a proxy item would
        // not compile.
        if constexpr (kHoldsItems)
            return &At<Container>(self)[index];
        else
            return nullptr;
    }
    static constexpr SequenceAccess kAccess{Size, Get, Set, Resize, kHoldsItems ? &ItemAt : nullptr};
};

template <class... Args> struct Arguments {
    // Passing keeps its default here, so every argument of a callback or event counts as an input.
    static constexpr std::array<Parameter, sizeof...(Args)> kAll{Parameter{&TypeOf<Args>()}...};
};

/// In a class described by hand, a parameter that is a reference to non-const is an extra result.
template <class T> constexpr Parameter ParameterOf() {
    // `int&` is Out, while `const int&` and `int` are In. TypeOf drops the reference, so all three
    // have the same type.
    const bool isOut = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;
    return {&TypeOf<T>(), isOut ? Passing::Out : Passing::In};
}

template <class Class, auto kMethod, class Result, class... Args> struct HandThunk {
    using Plain = std::remove_cvref_t<Result>;
    static constexpr std::array<Parameter, sizeof...(Args)> kParameters{ParameterOf<Args>()...};

    // The count is ignored and every argument is read, so the caller must supply them all;
    // HandMember marks them all as required to match. Each pointer leads to a live value of the
    // plain type, and the method writes an extra result straight into it.
    static void Call(void* self, void* const* arguments, int, void* result) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<Result>)
                (At<Class>(self).*kMethod)(At<std::remove_cvref_t<Args>>(arguments[I])...);
            else
                new (result) Plain((At<Class>(self).*kMethod)(At<std::remove_cvref_t<Args>>(arguments[I])...));
        }
        (std::index_sequence_for<Args...>());
    }
};

// Declared only for decltype, which deduces the class, result and arguments from a method pointer;
// the second form takes const methods.
template <auto kMethod, class Class, class Result, class... Args>
HandThunk<Class, kMethod, Result, Args...> ThunkFor(Result (Class::*)(Args...));
template <auto kMethod, class Class, class Result, class... Args>
HandThunk<Class, kMethod, Result, Args...> ThunkFor(Result (Class::*)(Args...) const);

} // namespace Detail

template <class T> void LetGoOf(T& field) {
    // Const fields cannot be cleared and are skipped, such as the key in an entry of a std::map.
    if constexpr (!std::is_const_v<T>) Detail::LetGoOfAny(field);
}

/// The start of the description of a value whose bytes are those of a T.
template <class T> constexpr Type ValueType(Kind kind, const char* name) {
    using Operations = Detail::ValueOperations<T>;
    Type type{.kind = kind, .name = name, .fullName = name, .size = sizeof(T)};
    // A type without a default constructor leaves `construct` null, which Value::Construct reports
    // as an error by name.
    if constexpr (std::is_default_constructible_v<T>) type.construct = Operations::Construct;
    type.copy = Operations::Copy;
    type.assign = Operations::Assign;
    // With no destructor to run, the null pointer tells Value to skip the call.
    if constexpr (!std::is_trivially_destructible_v<T>) type.destroy = Operations::Destroy;
    return type;
}

/// The start of the description of a counted class.
template <class T> constexpr Type CountedType(const char* name) {
    using Operations = Detail::CountedOperations<T>;
    // Size and the value operations stay empty: a counted object is made by `create` and handled
    // through references, never copied as bytes of a known size.
    Type type{.kind = Kind::Class, .name = name, .fullName = name, .identity = &typeid(T)};
    // An abstract class fails this test and so has no `create`, yet can still be cast to and from
    // Counted.
    if constexpr (requires { new T(); }) type.create = Operations::Create;
    type.toCounted = Operations::ToCounted;
    type.fromCounted = Operations::FromCounted;
    return type;
}

/// A method, getter or setter that a class described by hand declares itself.
template <auto kMethod> constexpr Member HandMember(const char* name, Role role = Role::Method) {
    using Thunk = decltype(Detail::ThunkFor<kMethod>(kMethod));
    // The thunk's class is deduced from the method pointer. For an inherited method that would be
    // the base, while `self` points to the described class, hence the need for the class to
    // declare the method itself.
    return {name,
            role,
            false,
            &TypeOf<typename Thunk::Plain>(),
            nullptr,
            Thunk::Call,
            Thunk::kParameters,
            static_cast<int>(Thunk::kParameters.size())};
}

#define RUDAR_DESCRIBE(T, kind, name)                                                                                  \
    template <> struct Description<T> {                                                                                \
        static constexpr Type Make() { return ValueType<T>(Kind::kind, name); }                                        \
    }
RUDAR_DESCRIBE(bool, Bool, "bool");
RUDAR_DESCRIBE(float, Float, "float");
RUDAR_DESCRIBE(double, Double, "double");
RUDAR_DESCRIBE(std::string, String, "string");
// It shares its script name with std::string but not its kind, because a view does not own its
// text.
RUDAR_DESCRIBE(std::string_view, StringView, "string");
RUDAR_DESCRIBE(Bytes, Bytes, "bytes");
RUDAR_DESCRIBE(ByteView, ByteView, "bytes");
RUDAR_DESCRIBE(Any, Any, "any");
RUDAR_DESCRIBE(VarArgs, VarArgs, "...");
RUDAR_DESCRIBE(const Type*, TypePointer, "type");
#undef RUDAR_DESCRIBE

template <> struct Description<void> {
    // There is no value of this type, so size and operations stay empty.
    static constexpr Type Make() { return {.kind = Kind::Void, .name = "nothing"}; }
};

template <> struct Description<Type> {
    static constexpr Type Make() { return {.kind = Kind::TypeValue, .name = "type"}; }
};

// bool is integral too, but its full specialisation above takes precedence over this partial one.
template <std::integral T> struct Description<T> {
    static constexpr Type Make() {
        constexpr const char* kSigned[] = {"sbyte", "short", "int", "long"};
        constexpr const char* kUnsigned[] = {"byte", "ushort", "uint", "ulong"};
        // Widths 1, 2 and 4 halve to the indices 0, 1 and 2. Width 8 would give 4, past the end of
        // the names, so it is set to 3.
        constexpr int kWidth = sizeof(T) == 8 ? 3 : sizeof(T) / 2;
        Type type = ValueType<T>(Kind::Integer, std::is_signed_v<T> ? kSigned[kWidth] : kUnsigned[kWidth]);
        type.isSigned = std::is_signed_v<T>;
        return type;
    }
};

template <class T> struct Description<Ref<T>> {
    static constexpr Type Make() {
        // The operations are those of RefBase, so one set of functions serves references to every
        // class; `element` alone says what the reference may point to.
        Type type = ValueType<RefBase>(Kind::Ref, "reference");
        type.element = &TypeOf<T>();
        return type;
    }
};

template <class T> struct Description<WeakRef<T>> {
    static constexpr Type Make() {
        Type type = ValueType<WeakRefBase>(Kind::WeakRef, "reference");
        type.element = &TypeOf<T>();
        return type;
    }
};

template <class Result, class... Args> struct Description<Callback<Result(Args...)>> {
    static constexpr Type Make() {
        Type type = ValueType<CallbackBase>(Kind::Callback, "function");
        // For a callback, `element` is the result and `arguments` holds the parameters.
        type.element = &TypeOf<Result>();
        type.arguments = Detail::Arguments<Args...>::kAll;
        return type;
    }
};

template <class... Args> struct Description<Event<void(Args...)>> {
    static constexpr Type Make() {
        Type type = ValueType<EventBase>(Kind::Event, "event");
        // Handlers return nothing, but `element` is still set, so callbacks and events can be read
        // in the same way.
        type.element = &TypeOf<void>();
        type.arguments = Detail::Arguments<Args...>::kAll;
        return type;
    }
};

template <class T> struct Description<std::optional<T>> {
    using Self = std::optional<T>;
    static size_t Size(const void* self) { return At<Self>(self).has_value(); }
    // Valid only while Size is 1, since an empty optional has nothing to dereference.
    static void Get(const void* self, size_t, void* value) { At<T>(value) = *At<Self>(self); }
    // Assigning also fills an empty optional, so no Resize is needed first.
    static void Set(void* self, size_t, const void* value) { At<Self>(self) = At<const T>(value); }
    static bool Resize(void* self, size_t size) {
        if (size == 0) At<Self>(self).reset();
        // A value already there is kept, and an empty optional gets a default one. A size of 2
        // matches neither case, changes nothing and returns false.
        if (size == 1 && !At<Self>(self)) At<Self>(self).emplace();
        return size <= 1;
    }
    static constexpr SequenceAccess kAccess{Size, Get, Set, Resize};

    static constexpr Type Make() {
        Type type = ValueType<Self>(Kind::Optional, "optional");
        type.element = &TypeOf<T>();
        type.sequence = &kAccess;
        return type;
    }
};

template <class Container> constexpr Type SequenceType() {
    Type type = ValueType<Container>(Kind::Sequence, "array");
    type.element = &TypeOf<typename Container::value_type>();
    // The pointer stays valid because the table is a static member, one for each container type.
    type.sequence = &Detail::SequenceOperations<Container>::kAccess;
    return type;
}

template <class T> struct Description<std::vector<T>> {
    static constexpr Type Make() { return SequenceType<std::vector<T>>(); }
};

template <class T, size_t kSize> struct Description<std::array<T, kSize>> {
    static constexpr Type Make() { return SequenceType<std::array<T, kSize>>(); }
};

/// The members that scripts see of a `List`, for it and for the other counted lists that have them all; `more` come
/// after `Add`.
template <class Self, class... More> constexpr auto ListMembers(More... more) {
    // The 9 counts the fixed entries below and must change with them; one extra member in `more`
    // makes an array of 10.
    return std::array<Member, 9 + sizeof...(More)>{HandMember<&Self::Count>("Count", Role::Getter),
                                                   HandMember<&Self::Add>("Add"),
                                                   more...,
                                                   HandMember<&Self::Insert>("Insert"),
                                                   HandMember<&Self::Remove>("Remove"),
                                                   HandMember<&Self::RemoveAt>("RemoveAt"),
                                                   HandMember<&Self::Clear>("Clear"),
                                                   HandMember<&Self::Contains>("Contains"),
                                                   HandMember<&Self::IndexOf>("IndexOf"),
                                                   HandMember<&Self::ToArray>("ToArray")};
}

template <class T> struct Description<List<T>> {
    using Self = List<T>;
    using Items = Detail::SequenceOperations<std::vector<T>>;
    // Each function reaches the `items` vector and leaves the work to its sequence operations. The
    // plus sign turns the last lambda into a function pointer, so that both arms of the
    // conditional have a common type.
    static constexpr SequenceAccess kAccess{
        [](const void* self) { return At<Self>(self).items.size(); },
        [](const void* self, size_t index, void* value) { Items::Get(&At<Self>(self).items, index, value); },
        [](void* self, size_t index, const void* value) { Items::Set(&At<Self>(self).items, index, value); },
        [](void* self, size_t size) { return Items::Resize(&At<Self>(self).items, size); },
        Items::kHoldsItems ? +[](void* self, size_t index) { return Items::ItemAt(&At<Self>(self).items, index); }
                           : nullptr};
    static constexpr auto kMembers = ListMembers<Self>();

    static constexpr Type Make() {
        Type type = CountedType<Self>("List");
        type.element = &TypeOf<T>();
        type.sequence = &kAccess;
        type.members = kMembers;
        // Only the items are let go; the list keeps its length, with references inside it possibly
        // cleared.
        type.letGo = [](void* self) { LetGoOf(At<Self>(self).items); };
        return type;
    }
};

/// The start of the description of a counted map that has begin, end, Find and Set.
template <class Self, class K, class V> struct MapDescription {
    static constexpr MapAccess kAccess{
        [](const void* self, const std::function<void(const void*, const void*)>& visit) {
            // The pointers lead into the map itself, so the visitor must not keep them or change
            // the map during the walk.
            for (const auto& [key, value] : At<const Self>(self)) visit(&key, &value);
        },
        [](const void* self, const void* key) -> const void* { return At<const Self>(self).Find(At<const K>(key)); },
        [](void* self, const void* key, const void* value) {
            At<Self>(self).Set(At<const K>(key), At<const V>(value));
        }};

    static constexpr Type Start(const char* name, std::span<const Member> members) {
        Type type = CountedType<Self>(name);
        type.key = &TypeOf<K>();
        // As for a list, `element` is what the container holds; the key type stands apart, and
        // DisplayName uses it to tell maps from lists.
        type.element = &TypeOf<V>();
        type.map = &kAccess;
        type.members = members;
        // The map has begin and end, so LetGoOf goes through its entries rather than treating it
        // as a plain class.
        type.letGo = [](void* self) { LetGoOf(At<Self>(self)); };
        return type;
    }
};

template <class K, class V> struct Description<Map<K, V>> {
    using Self = Map<K, V>;
    static constexpr Member kMembers[] = {HandMember<&Self::Count>("Count", Role::Getter),
                                          HandMember<&Self::Keys>("Keys", Role::Getter),
                                          HandMember<&Self::Values>("Values", Role::Getter),
                                          HandMember<&Self::Add>("Add"),
                                          HandMember<&Self::Set>("Set"),
                                          HandMember<&Self::Remove>("Remove"),
                                          HandMember<&Self::Clear>("Clear"),
                                          HandMember<&Self::ContainsKey>("ContainsKey"),
                                          HandMember<&Self::TryGetValue>("TryGetValue")};

    // Both arrays are static, so the span over the members stays valid for the whole run.
    static constexpr Type Make() { return MapDescription<Self, K, V>::Start("Map", kMembers); }
};

} // namespace Engine::Reflect
