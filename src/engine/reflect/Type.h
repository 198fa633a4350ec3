#pragma once

// The one description of each type, which serves the script binding, content, copying and messages by name.
// The generator fills in classes and enumerations; TypeOf.h derives the rest.

#include "engine/base/Ref.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct Type;

namespace Reflect {

enum class Kind : uint8_t {
    Unknown, ///< a class or enumeration that no table describes
    Void,
    Bool,
    Integer, ///< `size` bytes, by `isSigned`
    Enum,    ///< likewise, with `enumerators`
    Float,
    Double,
    String,     ///< std::string
    StringView, ///< std::string_view
    Bytes,
    ByteView,
    Optional, ///< std::optional of `element`: a `sequence` of at most one
    Sequence, ///< std::vector or std::array of `element`
    Class,    ///< counted (`toCounted`), a value (`assign`), an interface, or only a home for statics
    Ref,      ///< a RefBase to an `element`
    WeakRef,  ///< a WeakRefBase to an `element`
    Callback, ///< a CallbackBase taking `arguments` and giving an `element`
    Event,    ///< an EventBase taking `arguments`
    Any,
    VarArgs,
    TypeValue,   ///< a Type itself
    TypePointer, ///< const Type*
};

enum class Passing : uint8_t { In, Out, InOut };

struct Parameter {
    const Type* type;
    Passing passing = Passing::In;
};

/// Calls a member with the first `count` of its parameters, and constructs the result, if any, at `result`.
using Thunk = void (*)(void* self, void* const* arguments, int count, void* result);

enum class Role : uint8_t { Field, Getter, Setter, Method, Constructor };

/// One thing that scripts can reach. Overloads are separate members with one name; operators are static methods named
/// after their Lua event.
struct Member {
    const char* name;
    Role role;
    bool isStatic;
    const Type* type; ///< of the field or the result
    void* (*address)(void* self) = nullptr;
    Thunk call = nullptr;
    std::span<const Parameter> parameters;
    int required = 0;         ///< parameters without a default
    bool isExtension = false; ///< also a method of its first parameter's type
};

/// One thing that content carries: a field (`address`) or a property (`get` and `set`).
struct StoredMember {
    const char* name;
    const Type* type;
    void* (*address)(void* self) = nullptr;
    void (*get)(void* self, void* value) = nullptr;
    void (*set)(void* self, const void* value) = nullptr;

    /// Assigns the member to, or from, a constructed value of `type`.
    void Read(const void* self, void* value) const;
    void Write(void* self, const void* value) const;
};

struct Base {
    const Type* type;
    ptrdiff_t offset;
};

struct Collaborator {
    const Type* type;
    void* (*address)(void* self);
};

struct Enumerator {
    const char* name;
    int64_t value;
};

/// A public alias inside a class, `using PartInfo = XSInterface::PartInfo;`, which names another class there too.
struct Alias {
    const char* name;
    const Type* type;
};

/// Items go in and out by assignment, from and to constructed values.
struct SequenceAccess {
    size_t (*size)(const void* self);
    void (*get)(const void* self, size_t index, void* value);
    void (*set)(void* self, size_t index, const void* value);
    bool (*resize)(void* self, size_t size); ///< false when it cannot have that size
    /// The item in place, for a sequence that holds its items as they are; null for the others.
    void* (*at)(void* self, size_t index) = nullptr;
};

struct MapAccess {
    void (*forEach)(const void* self, const std::function<void(const void* key, const void* value)>& visit);
    const void* (*find)(const void* self, const void* key);
    void (*set)(void* self, const void* key, const void* value);
};

} // namespace Reflect

/// Wherever an operation takes `self`, that is a pointer to this very type, not to a base or a subclass.
struct HOST_ONLY Type {
    Reflect::Kind kind = Reflect::Kind::Unknown;
    const char* name = "";     ///< "GMEntity"
    const char* fullName = ""; ///< "BigWorld.GMEntity": the path below Host
    size_t size = 0;
    bool isSigned = false;
    bool isHidden = false; ///< not public, or HOST_ONLY: content may carry it, scripts cannot name it
    bool markedByIdentity = false;
    bool markedFactoryMade = false;

    // Values. `construct` is null for a value without a default.
    void (*construct)(void* memory) = nullptr;
    void (*copy)(void* memory, const void* source) = nullptr;
    void (*assign)(void* self, const void* source) = nullptr;
    void (*destroy)(void* self) = nullptr; ///< null when there is nothing to do

    // Containers and callbacks. A List is a counted class with a `sequence`, a Map one with a `map`.
    const Type* element = nullptr;
    const Type* key = nullptr;
    const Reflect::SequenceAccess* sequence = nullptr;
    const Reflect::MapAccess* map = nullptr;
    std::span<const Reflect::Parameter> arguments;

    // Classes. Each list holds the class's own entries, not those of its bases.
    const std::type_info* identity = nullptr;
    RefBase (*create)() = nullptr; ///< a counted class with a default constructor, public or not
    Counted* (*toCounted)(void* self) = nullptr;
    void* (*fromCounted)(Counted* object) = nullptr; ///< also for interfaces; the object must be one
    void (*afterRead)(void* self) = nullptr;         ///< the class's own OnAfterRead
    void (*letGo)(void* self) = nullptr;
    std::span<const Reflect::Base> bases;
    std::span<const Reflect::Member> members;
    std::span<const Reflect::StoredMember> stored; ///< what is marked STORED, and the public fields of a value
    std::span<const Reflect::Collaborator> collaborators;
    std::span<const char* const> overrides;
    std::span<const Reflect::Enumerator> enumerators;
    std::span<const Reflect::Alias> aliases;
    const char* staticsOf = nullptr;

    bool IsCounted() const { return toCounted != nullptr; }
    /// Whether this is `other`, derives from it or implements it.
    bool IsA(const Type& other) const;
    /// `self` as a pointer to `base`; null when that is not one of its bases.
    void* Upcast(void* self, const Type& base) const;
    /// Whether the class or a base is marked BY_IDENTITY.
    bool IsByIdentity() const;
    bool IsFactoryMade() const;
    /// Whether the class or a base overrides (not merely declares) the virtual function of this name.
    bool Overrides(std::string_view function) const;
    /// A name for messages, also for containers: "List<Vector3>".
    std::string DisplayName() const;

    /// For Integer and Enum.
    int64_t ReadInteger(const void* self) const;
    /// False, writing nothing, when the value does not fit. A 32-bit integer takes both signed and unsigned values,
    /// so that masks fit, and a 64-bit one takes the bits as they are.
    bool WriteInteger(void* self, int64_t value) const;

    /// Visits the stored members of the bases and then the class's own, each with the `self` that it needs.
    void ForEachStored(void* self, const std::function<void(const Reflect::StoredMember&, void* self)>& visit) const;
    /// Calls the most derived OnAfterRead, if there is one.
    void NotifyRead(void* self) const;
};

namespace Reflect {

namespace Detail {
template <class T> inline constinit Type s_Declared{};
}

/// The description of a class or enumeration, which may be incomplete here. Its kind is Unknown when it is not declared
/// in a header. TypeOf.h has the general form.
template <class T> constexpr const Type& ClassOf() {
    return Detail::s_Declared<T>;
}

/// Every described class and enumeration, in no particular order.
std::span<const Type* const> AllTypes();

/// By full name ("XGUI.XView" or "XGUI::XView"), else by plain name when only one type has it; null otherwise.
const Type* FindType(std::string_view name);

/// The most derived described class of the object; null when there is none.
const Type* DynamicType(const Counted& object);
/// The description of exactly the object's class; null when that class has none.
const Type* ExactType(const Counted& object);

/// Calls the object's public method of this name with the text, or with nothing when it takes nothing.
/// False when it has no such method.
bool CallByName(Counted& object, std::string_view method, std::string_view text);

/// Clears the object's events, callbacks and script values and its references to destroyed objects, in fields private
/// or not and in whatever it alone owns, so that cycles through it end.
void LetGo(Counted& object);

/// Room for one value of a type known only at run time.
class HOST_ONLY Value {
public:
    Value() = default;
    /// The type's default value; throws when it has none.
    explicit Value(const Type& type) { Construct(type); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value() {
        if (m_Memory) Release();
    }

    void* Construct(const Type& type);
    /// Lets `make` construct the value in the memory that it is given.
    template <class Make> void* Construct(const Type& type, Make make) {
        m_Memory = type.size <= sizeof(m_Inline) ? m_Inline : ::operator new(type.size);
        make(m_Memory);
        m_Destroy = type.destroy;
        return m_Memory;
    }
    void* get() const { return m_Memory; }

private:
    void Release() {
        if (m_Destroy) m_Destroy(m_Memory);
        if (m_Memory != m_Inline) ::operator delete(m_Memory);
    }

    void* m_Memory = nullptr;
    void (*m_Destroy)(void*) = nullptr;
    alignas(std::max_align_t) std::byte m_Inline[48];
};

} // namespace Reflect
} // namespace Engine
