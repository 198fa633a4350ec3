#pragma once

#include <array>

// The members of a class as scripts see them: its own, its collaborators', its bases' and the extensions, by name.
// This depends on the type tables alone, so all runtimes share it.

#include "engine/reflect/Type.h"

#include <map>
#include <vector>

namespace Engine::Detail {

/// The way from an object to the base or collaborator inside it that declares a member.
struct SelfPath {
    struct Hop {
        void* (*address)(void*);
        ptrdiff_t offset;
    };

    ptrdiff_t offset = 0;
    std::vector<Hop> hops;

    void* Follow(void* self) const {
        self = static_cast<std::byte*>(self) + offset;
        return hops.empty() ? self : FollowHops(self);
    }
    void* FollowHops(void* self) const;
};

/// Whether a method takes only required numbers and flags by value and gives none or one of those, so that a call
/// needs none of the general conversions.
bool IsPlainCall(const Reflect::Member& member);

/// The types that a plain call converts, as it reads them: without the member's parameters and their types.
enum class PlainKind : uint8_t { None, Float, Integer, Bool };
struct PlainCall {
    /// A plain method with more parameters takes the general path.
    static constexpr int kMostParameters = 8;

    /// Of a member that is no plain call, or has more parameters: not `isPlain`.
    static PlainCall Of(const Reflect::Member& member);

    bool isPlain = false;
    uint8_t count = 0;
    PlainKind result = PlainKind::None;
    std::array<PlainKind, kMostParameters> parameters{};
};

struct Overload {
    const Reflect::Member* member;
    SelfPath path;
    PlainCall plain = PlainCall::Of(*member);
};

/// All that one name means on one class.
struct NamedMember {
    const Type* owner = nullptr;
    std::string name;
    std::vector<Overload> reads;  ///< the methods, or the one field or getter
    std::vector<Overload> writes; ///< the setters, or the field

    bool IsMethod() const;
    /// "Class.name"
    std::string Label() const;
};

struct ScriptClass {
    using Members = std::map<std::string, NamedMember, std::less<>>;

    Members instance;
    Members statics;
    NamedMember constructors;

    static const ScriptClass& Of(const Type& type);
};

/// The type that scripts reach by this path below Host; null when there is none.
const Type* FindScriptType(std::string_view path);
bool IsScriptNamespace(std::string_view path);
/// The instances of List, Map and the like that some member mentions.
std::span<const Type* const> ContainerTypes();

} // namespace Engine::Detail
