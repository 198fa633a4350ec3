/*
 * Copies objects by walking their type descriptions. CopyStored assigns the stored members one by
 * one, and Remap then corrects, in place, the references that the assignment carried over from the
 * source. Resolve decides where a reference leads: to the known counterpart, to a new copy, or to
 * the original when its class cannot be copied. The table of counterparts is shared by all these
 * steps; it keeps shared objects shared and ends cycles. The caller notifies the objects it
 * paired, while records and objects copied on the way are notified here.
 */
#include "engine/reflect/Copy.h"

#include "engine/base/Event.h"
#include "engine/reflect/Any.h"
#include "engine/reflect/Registry.h"

#include <algorithm>

namespace Engine::Reflect {
namespace {

bool NeedsRemapping(const Type& type);

bool MembersNeedRemapping(const Type& type) {
    // Each thread has its own table, so no lock is needed. A "yes" that was not necessary costs a
    // walk, whereas a wrong "no" would leave references to the originals in the copy.
    thread_local std::unordered_map<const Type*, bool> known;
    // A record that contains itself meets the provisional "yes".
    if (const auto [entry, isNew] = known.try_emplace(&type, true); !isNew) return entry->second;
    const auto needs = [](const auto& part) { return NeedsRemapping(*part.type); };
    const bool result = type.letGo || std::ranges::any_of(type.stored, needs) ||
                        std::ranges::any_of(type.bases, needs) || std::ranges::any_of(type.collaborators, needs);
    // Looked up afresh because the nested calls may have added entries, and a rehash would have
    // made the iterator from above invalid.
    return known[&type] = result;
}

/// False for plain data, which assignment alone copies; that spares a walk over every vertex of a mesh.
bool NeedsRemapping(const Type& type) {
    switch (type.kind) {
    case Kind::Ref:
    case Kind::WeakRef:
    case Kind::Callback:
    case Kind::Event:
    case Kind::Any: return true;
    case Kind::Optional:
    case Kind::Sequence: return NeedsRemapping(*type.element);
    case Kind::Class: return MembersNeedRemapping(type);
    default: return false;
    }
}

/// The description by which a new object of the same class can be made; null when there is none.
const Type* CopyableType(const Counted& object, const Type* declared) {
    // The declared type is tried first because a hand-described container is not in the registry.
    // It must match the object exactly, or a derived object would be copied as its base.
    const bool isDeclared = declared && declared->identity && *declared->identity == typeid(object);
    const Type* type = isDeclared ? declared : ExactType(object);
    return type && type->create && !type->IsByIdentity() ? type : nullptr;
}

} // namespace

void Copier::Pair(Counted& source, Counted& copy) {
    // Pairing the same source again replaces its counterpart.
    m_Counterparts[&source] = {RefBase(&source), RefBase(&copy)};
}

RefBase Copier::CounterpartOf(const Counted& source) const {
    const auto found = m_Counterparts.find(&source);
    return found == m_Counterparts.end() ? RefBase() : found->second.copy;
}

void Copier::CopyStored(Counted& source, Counted& target) {
    if (const Type* type = DynamicType(source))
        CopyMembers(*type, type->fromCounted(&source), type->fromCounted(&target));
}

void Copier::NotifyRead(Counted& target) {
    if (const Type* type = DynamicType(target)) type->NotifyRead(type->fromCounted(&target));
}

/// This and the next two also work in place, with `source` and `target` the same.
void Copier::CopyMembers(const Type& type, void* source, void* target) {
    // Bases are copied before the type's own members, and collaborators after them, each through
    // its own address.
    for (const Base& base : type.bases)
        CopyMembers(*base.type, type.Upcast(source, *base.type), type.Upcast(target, *base.type));
    for (const StoredMember& member : type.stored) CopyMember(member, source, target);
    for (const Collaborator& collaborator : type.collaborators) {
        void* from = collaborator.address(source);
        void* to = collaborator.address(target);
        if (from && to) CopyMembers(*collaborator.type, from, to);
    }
    if (type.sequence) CopyItems(type, source, target);
    if (type.map) CopyEntries(type, source, target);
}

void Copier::CopyMember(const StoredMember& member, void* source, void* target) {
    const Type& type = *member.type;
    const bool inPlace = source == target;
    // In place, the value is already there, so only references are left to correct.
    if (inPlace && !NeedsRemapping(type)) return;
    // What the target's own constructor has hooked up stays.
    if (!inPlace && (type.kind == Kind::Event || type.kind == Kind::Callback)) return;

    if (member.address) {
        if (!inPlace) type.assign(member.address(target), member.address(source));
        Remap(type, member.address(target));
    } else {
        // A member without an address is reached through its accessors, so it is corrected in a
        // temporary before the target sees it.
        const Value value(type);
        member.Read(source, value.get());
        Remap(type, value.get());
        member.Write(target, value.get());
    }
}

void Copier::CopyItems(const Type& type, void* source, void* target) {
    const size_t count = type.sequence->size(source);
    type.sequence->resize(target, count);
    for (size_t index = 0; index < count; ++index) {
        // The item passes through a temporary, so the target receives it with its references
        // already corrected. This also works when source and target are the same list.
        const Value item(*type.element);
        type.sequence->get(source, index, item.get());
        Remap(*type.element, item.get());
        type.sequence->set(target, index, item.get());
    }
}

// Keys are remapped like items, so a map keyed by objects of the group ends up keyed by their
// copies. Entries the target already has under other keys stay.
void Copier::CopyEntries(const Type& type, void* source, void* target) {
    const auto copyOf = [&](Value& room, const Type& valueType, const void* original) {
        room.Construct(valueType, [&](void* memory) { valueType.copy(memory, original); });
        Remap(valueType, room.get());
        return room.get();
    };
    type.map->forEach(source, [&](const void* key, const void* item) {
        Value keyCopy, itemCopy;
        type.map->set(target, copyOf(keyCopy, *type.key, key), copyOf(itemCopy, *type.element, item));
    });
}

void Copier::Remap(const Type& type, void* value) {
    if (!NeedsRemapping(type)) return;
    switch (type.kind) {
    case Kind::Ref: {
        RefBase& reference = *static_cast<RefBase*>(value);
        reference = Resolve(reference.counted(), type.element);
        break;
    }
    case Kind::WeakRef: {
        WeakRefBase& reference = *static_cast<WeakRefBase*>(value);
        if (!reference) break;
        // A weak reference follows a counterpart but never makes one, since nothing would own the
        // new object. If the target is paired only later, the reference keeps leading to the
        // original, hence the rule to pair the whole group first.
        if (const RefBase copy = CounterpartOf(*reference.counted())) reference = WeakRefBase(copy.counted());
        break;
    }
    case Kind::Any: {
        Any& any = *static_cast<Any*>(value);
        if (const auto* object = any.If<Ref<Counted>>()) any = Any(Resolve(object->counted(), nullptr));
        break;
    }
    case Kind::Callback: *static_cast<CallbackBase*>(value) = CallbackBase(); break;
    case Kind::Event: static_cast<EventBase*>(value)->Clear(); break;
    case Kind::Optional:
    case Kind::Sequence: CopyItems(type, value, value); break;
    default:
        // Assigning a record has also copied its listeners, which no stored member leads to.
        Detail::LetGoOfClass(type, value);
        // The record already holds the source's values, so it serves as its own source and only
        // its references change.
        CopyMembers(type, value, value);
        type.NotifyRead(value);
    }
}

RefBase Copier::Resolve(Counted* object, const Type* declared) {
    if (!object || object->IsScriptValue()) return {};
    if (RefBase known = CounterpartOf(*object); !known.IsEmpty()) return known;
    const Type* type = CopyableType(*object, declared);
    // An object with an identity, or one whose class has no exact description, is shared with the
    // source instead of copied.
    if (!type) return RefBase(object);

    const RefBase copy = type->create();
    // Paired before its members are copied: if the object leads back to itself, the inner call
    // finds this copy instead of recursing without end.
    Pair(*object, *copy.counted());
    void* self = type->fromCounted(copy.counted());
    CopyMembers(*type, type->fromCounted(object), self);
    type->NotifyRead(self);
    return copy;
}

} // namespace Engine::Reflect
