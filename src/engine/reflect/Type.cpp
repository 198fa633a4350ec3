/*
 * Answers questions about a type and moves its values using only the tables in its description.
 * Class queries walk the graph of bases depth first, and whenever the walk carries an object,
 * Shift adjusts the pointer at each step so that every callback gets a pointer to its own type.
 * Integers pass through int64_t, whatever their stored width.
 */
#include "engine/reflect/Type.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

using Reflect::Kind;

template <class Test> bool AnyInHierarchy(const Type& type, const Test& test) {
    return test(type) ||
           std::ranges::any_of(type.bases, [&](const Reflect::Base& base) { return AnyInHierarchy(*base.type, test); });
}

void* Shift(void* self, const Reflect::Base& base) {
    return static_cast<std::byte*>(self) + base.offset;
}

// Copying the bytes lets an enumeration be read as its underlying integer without an aliasing
// cast.
template <class T> int64_t Load(const void* self) {
    T value;
    std::memcpy(&value, self, sizeof value);
    return static_cast<int64_t>(value);
}

template <class T> bool Store(void* self, int64_t value, int64_t lowest, int64_t highest) {
    // The check comes before the narrowing, so 300 is refused for a uint8_t instead of being
    // stored as 44.
    if (value < lowest || value > highest) return false;
    const T narrow = static_cast<T>(value);
    std::memcpy(self, &narrow, sizeof narrow);
    return true;
}

template <class T> bool Store(void* self, int64_t value) {
    return Store<T>(self, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

bool RunAfterRead(const Type& type, void* self) {
    // A class's own hook ends the search, so those of its bases do not run unless it calls them.
    // Without one, the first base in order that has a hook wins.
    if (type.afterRead) {
        type.afterRead(self);
        return true;
    }
    return std::ranges::any_of(type.bases,
                               [&](const Reflect::Base& base) { return RunAfterRead(*base.type, Shift(self, base)); });
}

} // namespace

bool Type::IsA(const Type& other) const {
    // Types are compared by address, since each has a single description; a copy of a Type would
    // match nothing.
    return AnyInHierarchy(*this, [&](const Type& type) { return &type == &other; });
}

void* Type::Upcast(void* self, const Type& base) const {
    if (this == &base) return self;
    // Offsets add up along the way: a base at 16 that has its own base at 8 gives self + 24. If a
    // base can be reached twice, the first path wins.
    for (const Reflect::Base& direct : bases)
        if (void* found = direct.type->Upcast(Shift(self, direct), base)) return found;
    return nullptr;
}

bool Type::IsByIdentity() const {
    return AnyInHierarchy(*this, [](const Type& type) { return type.markedByIdentity; });
}

bool Type::IsFactoryMade() const {
    return AnyInHierarchy(*this, [](const Type& type) { return type.markedFactoryMade; });
}

bool Type::Overrides(std::string_view function) const {
    return AnyInHierarchy(*this, [&](const Type& type) {
        return std::find(type.overrides.begin(), type.overrides.end(), function) != type.overrides.end();
    });
}

std::string Type::DisplayName() const {
    switch (kind) {
    case Kind::Unknown: return "an undescribed type";
    case Kind::Ref:
    case Kind::WeakRef:
    case Kind::Optional: return element->DisplayName();
    case Kind::Sequence: return element->DisplayName() + "[]";
    case Kind::Class:
        // A key marks a map, so it is tested before the element, which a map has too.
        if (key) return fmt::format("{}<{}, {}>", name, key->DisplayName(), element->DisplayName());
        return element ? fmt::format("{}<{}>", name, element->DisplayName()) : name;
    default: return name;
    }
}

int64_t Type::ReadInteger(const void* self) const {
    switch (size) {
    // The sign decides how the byte widens: 0xFF reads as -1 when signed and as 255 when not.
    case 1: return isSigned ? Load<int8_t>(self) : Load<uint8_t>(self);
    case 2: return isSigned ? Load<int16_t>(self) : Load<uint16_t>(self);
    case 4: return isSigned ? Load<int32_t>(self) : Load<uint32_t>(self);
    default: return Load<int64_t>(self);
    }
}

bool Type::WriteInteger(void* self, int64_t value) const {
    switch (size) {
    case 1: return isSigned ? Store<int8_t>(self, value) : Store<uint8_t>(self, value);
    case 2: return isSigned ? Store<int16_t>(self, value) : Store<uint16_t>(self, value);
    // Both -1 and 4294967295 store the bytes FF FF FF FF; ReadInteger then gives back whichever of
    // the two fits the sign of the type.
    case 4: return Store<uint32_t>(self, value, INT32_MIN, UINT32_MAX);
    default: return Store<int64_t>(self, value);
    }
}

void Type::ForEachStored(void* self, const std::function<void(const Reflect::StoredMember&, void*)>& visit) const {
    for (const Reflect::Base& base : bases) base.type->ForEachStored(Shift(self, base), visit);
    for (const Reflect::StoredMember& member : stored) visit(member, self);
    // Collaborators come last, with their own address as `self`; one whose address is null is
    // skipped.
    for (const Reflect::Collaborator& collaborator : collaborators)
        if (void* inner = collaborator.address(self)) collaborator.type->ForEachStored(inner, visit);
}

void Type::NotifyRead(void* self) const {
    RunAfterRead(*this, self);
}

void Reflect::StoredMember::Read(const void* self, void* value) const {
    // In both branches `value` must already be constructed, because assign and the getter write
    // over a live value.
    if (address)
        type->assign(value, address(const_cast<void*>(self)));
    else
        get(const_cast<void*>(self), value);
}

void Reflect::StoredMember::Write(void* self, const void* value) const {
    if (address)
        type->assign(address(self), value);
    else
        set(self, value);
}

void* Reflect::Value::Construct(const Type& type) {
    // Checked before any memory is taken, as calling a null `construct` would crash.
    if (!type.construct) Fail("{} has no default value", type.DisplayName());
    return Construct(type, type.construct);
}

} // namespace Engine
