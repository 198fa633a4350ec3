/*
 * Keeps the table of described types and answers what a name or a live object is described by.
 * Register fills the table; FindType searches it by name and DynamicType by the object's C++
 * class, going up to the nearest described base. On top of these lookups, CallByName runs a method
 * chosen by its name, and the LetGo functions make objects drop what they hold, walking bases
 * through Upcast so that each description gets a pointer to its own part.
 */
#include "engine/reflect/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <deque>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine::Reflect {
namespace {

/// Filled while the program loads and only read afterwards, so any thread may look things up.
struct Registry {
    std::vector<const Type*> all;
    std::unordered_map<std::string_view, const Type*> byFullName;
    std::unordered_map<std::string_view, const Type*> byName; ///< null where several types share the name
    std::unordered_map<std::type_index, const Type*> byIdentity;
    /// "Outer.Alias" for each alias, which byFullName points into.
    std::deque<std::string> aliasPaths;
};

Registry& TheRegistry() {
    // Never destroyed: objects in other statics ask for their type while the program exits.
    static Registry& registry = *new Registry;
    return registry;
}

template <class Table, class Key> const Type* Lookup(const Table& table, const Key& key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

// Searches depth first through the C++ runtime's own class records, so an undescribed class is
// treated as its nearest described ancestor. With several bases, the first in declaration order
// that leads to a description wins. A described class that is not counted ends its branch with
// null.
const Type* NearestDescribed(const std::type_info& identity) {
    if (const Type* type = Lookup(TheRegistry().byIdentity, std::type_index(identity)))
        return type->IsCounted() ? type : nullptr;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&identity))
        return NearestDescribed(*single->__base_type);
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&identity))
        for (const auto& base : std::span(+several->__base_info, several->__base_count))
            if (const Type* type = NearestDescribed(*base.__base_type)) return type;
    return nullptr;
}

/// A list or map counts as shared for as long as a script has merely looked at it, and must not keep a cycle alive.
void ForgetDestroyedItems(const Type& type, Counted* container) {
    // Applies only to containers of strong references; other element kinds do not keep an object
    // alive this way.
    if (!type.element || type.element->kind != Kind::Ref) return;
    void* self = type.fromCounted(container);
    const RefBase none;
    if (type.map)
        return type.map->forEach(self, [&](const void* key, const void* item) {
            if (!*static_cast<const RefBase*>(item)) type.map->set(self, key, &none);
        });
    RefBase item;
    for (size_t index = 0; type.sequence && index < type.sequence->size(self); ++index) {
        type.sequence->get(self, index, &item);
        // The slot is emptied rather than removed, so the indices of the other items stay the
        // same.
        if (!item) type.sequence->set(self, index, &none);
    }
}

// Passes the text only if the first parameter can take it. A method whose single parameter is an
// optional integer is called without arguments, while one that requires an integer, or two
// arguments, is refused with false so that the search can go on.
bool CallWithText(const Member& member, void* self, std::string_view text) {
    std::string owned(text);
    void* argument = nullptr;
    if (!member.parameters.empty() && member.required <= 1) {
        const Kind kind = member.parameters[0].type->kind;
        if (kind == Kind::String) argument = &owned;
        if (kind == Kind::StringView) argument = &text;
    }
    if (!argument && member.required > 0) return false;
    Value result;
    // The result is built in a Value, which destroys it when the function returns.
    result.Construct(*member.type, [&](void* memory) { member.call(self, &argument, argument ? 1 : 0, memory); });
    return true;
}

// The type's own methods come first, then its collaborators', then its bases'. An overload that
// cannot take the text is passed over in favour of the next.
bool CallByName(const Type& type, void* self, std::string_view method, std::string_view text) {
    for (const Member& member : type.members)
        if (member.role == Role::Method && !member.isStatic && member.name == method &&
            CallWithText(member, self, text))
            return true;
    for (const Collaborator& collaborator : type.collaborators)
        if (void* inner = collaborator.address(self); inner && CallByName(*collaborator.type, inner, method, text))
            return true;
    return std::ranges::any_of(type.bases, [&](const Base& base) {
        return CallByName(*base.type, type.Upcast(self, *base.type), method, text);
    });
}

} // namespace

// The tables keep pointers to the type and views of its names, so these must live as long as the
// registry.
void Detail::Register(const Type& type) {
    Registry& registry = TheRegistry();
    registry.all.push_back(&type);
    registry.byFullName.emplace(type.fullName, &type);
    // Two types named "Item" leave null here, and a third does not change that; they can then be
    // found only by their full names.
    if (const auto [entry, isNew] = registry.byName.emplace(type.name, &type); !isNew) entry->second = nullptr;
    if (type.identity) registry.byIdentity.emplace(*type.identity, &type);
    // A deque does not move its elements as it grows, so the views of earlier paths stay valid.
    for (const Alias& alias : type.aliases)
        registry.byFullName.emplace(registry.aliasPaths.emplace_back(std::string(type.fullName) + "." + alias.name),
                                    alias.type);
}

const Type& Detail::TypeHeld(const Counted& object, const Type& declared) {
    const bool isDescribedByHand = declared.IsCounted() && declared.element;
    return isDescribedByHand ? declared : *DynamicType(object);
}

void Detail::LetGoOfClass(const Type& type, void* self) {
    if (type.letGo) type.letGo(self);
    for (const Base& base : type.bases) LetGoOfClass(*base.type, type.Upcast(self, *base.type));
}

void Detail::LetGoOfReference(RefBase& reference, const Type& declared) {
    Counted* object = reference.counted();
    if (!object) return;
    if (object->IsDestroyed() || object->IsScriptValue()) return reference.Reset();
    // Counted before `held` is taken, which adds a reference of its own and would make a sole
    // owner look shared.
    const bool isShared = object->ReferenceCount() > 1;
    // Keeps the object alive while it lets go, even if that clears the reference it was reached
    // by.
    const RefBase held = reference;
    if (isShared) return ForgetDestroyedItems(declared, object);

    const Type& type = Detail::TypeHeld(*object, declared);
    // An object with an identity may be in use elsewhere, so its contents are left alone.
    if (!type.IsByIdentity()) LetGoOfClass(type, type.fromCounted(object));
}

std::span<const Type* const> AllTypes() {
    return TheRegistry().all;
}

const Type* FindType(std::string_view name) {
    std::string dotted(name);
    // "Outer::Alias" becomes "Outer.Alias", the form in which full names and aliases are
    // registered. The short name is tried only if that fails, and gives null when it is ambiguous.
    for (size_t at; (at = dotted.find("::")) != std::string::npos;) dotted.replace(at, 2, ".");
    const Type* type = Lookup(TheRegistry().byFullName, dotted);
    return type ? type : Lookup(TheRegistry().byName, name);
}

const Type* DynamicType(const Counted& object) {
    // Hashing a type's name at every step up the hierarchy is too slow for each object that reaches a script.
    struct Recent {
        const std::type_info* identity;
        const Type* type;
    };
    constexpr size_t kSlots = 509;
    thread_local Recent recent[kSlots];

    const std::type_info* identity = &typeid(object);
    // A small cache indexed by the address of the class's type_info. Dividing by the alignment
    // drops low bits that are the same for all of them. Two classes that share a slot evict each
    // other, which costs a new search but never gives a wrong answer. A null result is remembered
    // as well.
    Recent& slot = recent[reinterpret_cast<uintptr_t>(identity) / alignof(std::type_info) % kSlots];
    if (slot.identity != identity) slot = {identity, NearestDescribed(*identity)};
    return slot.type;
}

const Type* ExactType(const Counted& object) {
    const Type* type = DynamicType(object);
    // Differs from DynamicType when only a base is described: that gives the base, this gives
    // null. The identity is set, because the type was found by it.
    return type && *type->identity == typeid(object) ? type : nullptr;
}

bool CallByName(Counted& object, std::string_view method, std::string_view text) {
    // The method may drop the last other reference to the object, which must survive until the
    // call returns.
    const RefBase held(&object);
    const Type* type = DynamicType(object);
    return type && CallByName(*type, type->fromCounted(&object), method, text);
}

void LetGo(Counted& object) {
    const RefBase held(&object);
    if (const Type* type = DynamicType(object)) Detail::LetGoOfClass(*type, type->fromCounted(&object));
}

} // namespace Engine::Reflect
