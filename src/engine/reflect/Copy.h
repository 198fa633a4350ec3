#pragma once

#include "engine/reflect/Type.h"

#include <unordered_map>

namespace Engine::Reflect {

/// Copies the stored members of a group of objects, so that references within the group lead to the copies.
///
/// References are followed through records, lists and maps. One to a BY_IDENTITY object outside the group is kept; any
/// other counted object is copied, once however often it is met. Listeners and script values are left out.
class HOST_ONLY Copier {
public:
    /// Declares `copy` the counterpart of `source`. Pair the whole group before copying any of it.
    void Pair(Counted& source, Counted& copy);
    /// Empty for an object that has none.
    RefBase CounterpartOf(const Counted& source) const;

    /// `target` is of the class of `source`.
    void CopyStored(Counted& source, Counted& target);
    /// Runs the object's OnAfterRead, if it has one: the last step, once the whole group is filled.
    static void NotifyRead(Counted& target);

private:
    struct Counterparts {
        RefBase source; ///< held so that its address cannot come to mean another object
        RefBase copy;
    };

    void CopyMembers(const Type& type, void* source, void* target);
    void CopyMember(const StoredMember& member, void* source, void* target);
    void CopyItems(const Type& type, void* source, void* target);
    void CopyEntries(const Type& type, void* source, void* target);
    void Remap(const Type& type, void* value);
    RefBase Resolve(Counted* object, const Type* declared);

    std::unordered_map<const Counted*, Counterparts> m_Counterparts;
};

} // namespace Engine::Reflect
