/*
 * Turns the reflected types into the tables by which scripts look up types and members. The
 * Catalogue is built once, on first use, and gathers what spans types: paths, namespaces,
 * containers, extensions and the types that lend statics to others. ScriptClass::Of then has a
 * Flattener merge a type's own members with those of its collaborators, lenders, bases and
 * extensions, and keeps the result for later calls. Each overload carries a SelfPath that leads
 * from the object to the part its member belongs to.
 */
#include "engine/lua/binding/ScriptClass.h"

#include "engine/base/Error.h"

#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Engine::Detail {
namespace {

using Reflect::Kind;
using Reflect::Member;
using Reflect::Role;

/// What has to be gathered from all types at once.
class Catalogue {
public:
    // Paths are entered in a pass of their own, because Borrower searches them and would otherwise
    // make up a type whose path comes later.
    Catalogue() {
        for (const Type* type : Reflect::AllTypes())
            if (!type->isHidden) AddPath(*type);
        for (const Type* type : Reflect::AllTypes()) {
            if (type->staticsOf) lenders[&Borrower(type->staticsOf)].push_back(type);
            for (const Member& member : type->members) {
                // Flattener looks at the first parameter of an extension, so one without
                // parameters is left out here.
                if (member.isExtension && !member.parameters.empty()) extensions.push_back(&member);
                NoteContainers(*member.type);
                for (const Reflect::Parameter& parameter : member.parameters) NoteContainers(*parameter.type);
            }
        }
    }

    std::map<std::string, const Type*, std::less<>> types;
    std::set<std::string, std::less<>> namespaces;
    std::unordered_map<const Type*, std::vector<const Type*>> lenders; ///< by STATICS_OF
    std::vector<const Member*> extensions;
    std::vector<const Type*> containers;
    std::unordered_map<const Type*, ScriptClass> classes;

private:
    // An alias adds a second path to its type, made of the full name of this type, a dot and the
    // alias.
    void AddPath(const Type& type) {
        AddPath(type.fullName, type);
        for (const Reflect::Alias& alias : type.aliases)
            if (!alias.type->isHidden) AddPath(std::string(type.fullName) + "." + alias.name, *alias.type);
    }

    void AddPath(const std::string& path, const Type& type) {
        // The first type to claim a path keeps it. "A.B.C" adds the namespaces "A" and "A.B", but
        // not the full path.
        types.emplace(path, &type);
        for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
            namespaces.insert(path.substr(0, dot));
    }

    /// The type that STATICS_OF names; one that no class has is made up.
    const Type& Borrower(std::string path) {
        if (const Type* type = Reflect::FindType(path)) return *type;
        // C++ names are brought into script form, so "A::B" is looked up as "A.B".
        for (size_t at; (at = path.find("::")) != std::string::npos;) path.replace(at, 2, ".");
        if (const auto found = types.find(path); found != types.end()) return *found->second;
        // Both deques keep their elements in place as they grow, which the pointers to names and
        // types depend on. Without a dot, rfind gives npos and adding 1 wraps to 0, so the short
        // name is the whole path. The new path is entered too, so a second lender finds this type.
        const char* name = m_MadeUpNames.emplace_back(path).c_str();
        AddPath(m_MadeUp.emplace_back(Type{.kind = Kind::Class, .name = name + path.rfind('.') + 1, .fullName = name}));
        return m_MadeUp.back();
    }

    void NoteContainers(const Type& type) {
        // A type is noted before its parts are visited, so one that refers back to itself ends the
        // recursion.
        if (!type.element || !m_Noted.insert(&type).second) return;
        if (type.kind == Kind::Class) containers.push_back(&type);
        NoteContainers(*type.element);
        for (const Reflect::Parameter& argument : type.arguments) NoteContainers(*argument.type);
    }

    std::deque<Type> m_MadeUp;
    std::deque<std::string> m_MadeUpNames;
    std::unordered_set<const Type*> m_Noted;
};

Catalogue& TheCatalogue() {
    // Never destroyed, like the type tables: a runtime may close while the program exits.
    static Catalogue& catalogue = *new Catalogue;
    return catalogue;
}

class Flattener {
public:
    Flattener(const Type& type, ScriptClass& result) : m_Type(type), m_Result(result) {}

    void Run() {
        m_Result.constructors.owner = &m_Type;
        AddConstructors(m_Type);
        // A later folder may offer a type another way to be made, such as a routine made of a script's function.
        if (const auto lent = TheCatalogue().lenders.find(&m_Type); lent != TheCatalogue().lenders.end())
            for (const Type* lender : lent->second) AddConstructors(*lender);
        // The hierarchy goes before the extensions, which must see the names that are already
        // taken.
        AddHierarchy(m_Type, {});
        AddExtensions();
    }

private:
    void AddConstructors(const Type& type) {
        for (const Member& member : type.members)
            if (member.role == Role::Constructor) m_Result.constructors.reads.push_back({&member, {}});
    }

    void AddHierarchy(const Type& type, const SelfPath& path) {
        // Each class visited gets a higher number, and Claim lets the lowest one keep a name. A
        // class at level 1 hides the same name in its base at level 2, and a first base hides it
        // in a second.
        ++m_Level;
        AddOwn(type, path);
        if (const auto lent = TheCatalogue().lenders.find(&type); lent != TheCatalogue().lenders.end())
            for (const Type* lender : lent->second)
                for (const Member& member : lender->members)
                    if (member.isStatic) Add(member, {});

        for (const Reflect::Base& base : type.bases) {
            // A base lies at an offset from the object that the path has reached, which is the
            // start or the last hop. Bases at 16 and then 8 add up to 24.
            SelfPath shifted = path;
            (shifted.hops.empty() ? shifted.offset : shifted.hops.back().offset) += base.offset;
            AddHierarchy(*base.type, shifted);
        }
    }

    /// A class and its collaborators share one level, so that their overloads add up.
    void AddOwn(const Type& type, const SelfPath& path) {
        for (const Member& member : type.members) Add(member, path);
        for (const Reflect::Collaborator& collaborator : type.collaborators) {
            SelfPath inner = path;
            inner.hops.push_back({collaborator.address, 0});
            AddOwn(*collaborator.type, inner);
            for (const Reflect::Base& base : collaborator.type->bases) {
                // The offset is set, not added, since each base is measured from the collaborator
                // anew.
                inner.hops.back().offset = base.offset;
                AddOwn(*base.type, inner);
            }
        }
    }

    /// Reading and writing are hidden apart, so that a subclass may override only one half of a property.
    void Add(const Member& member, const SelfPath& path) {
        if (member.role == Role::Constructor) return;
        NamedMember& named = Named(member.isStatic ? m_Result.statics : m_Result.instance, member.name);
        // A field lands in both lists, a setter in the writes alone, and other roles in the reads.
        if (member.role != Role::Setter) Claim(named.reads, {&member, path});
        if (member.role == Role::Setter || member.role == Role::Field) Claim(named.writes, {&member, path});
    }

    // The first overload to reach a list fixes its level, and later ones join just from that level
    // and with the same role. Lists are known by their address, so they must not move while a type
    // is flattened.
    void Claim(std::vector<Overload>& overloads, Overload overload) {
        const int level = m_Claims.try_emplace(&overloads, m_Level).first->second;
        const bool fits = overloads.empty() || overloads[0].member->role == overload.member->role;
        if (level == m_Level && fits) overloads.push_back(std::move(overload));
    }

    void AddExtensions() {
        for (const Member* extension : TheCatalogue().extensions) {
            const Type& first = *extension->parameters[0].type;
            if (!m_Type.IsA(first.kind == Kind::Ref ? *first.element : first)) continue;
            NamedMember& named = Named(m_Result.instance, extension->name);
            // An extension adds an overload to a method, inherited or not, but gives way to a
            // property or field of that name.
            if (named.reads.empty() || named.IsMethod()) named.reads.push_back({extension, {}});
        }
    }

    // The owner is the type being flattened, even for inherited members, so labels name the type
    // that was asked for.
    NamedMember& Named(ScriptClass::Members& members, const char* name) {
        return members.try_emplace(name, NamedMember{&m_Type, name}).first->second;
    }

    const Type& m_Type;
    ScriptClass& m_Result;
    int m_Level = 0;
    std::unordered_map<const void*, int> m_Claims;
};

} // namespace

void* SelfPath::FollowHops(void* self) const {
    for (const Hop& hop : hops) {
        self = hop.address(self);
        // This has to come before the offset is added, which would turn null into a pointer that
        // looks valid.
        if (!self) Engine::Fail("this part of the object does not exist now");
        self = static_cast<std::byte*>(self) + hop.offset;
    }
    return self;
}

// Claim lets one role into a list, so the first overload speaks for those it added.
bool NamedMember::IsMethod() const {
    return !reads.empty() && reads[0].member->role == Role::Method;
}

std::string NamedMember::Label() const {
    // Constructors have no name, so their label is that of the type.
    return name.empty() ? owner->DisplayName() : owner->DisplayName() + "." + name;
}

const ScriptClass& ScriptClass::Of(const Type& type) {
    // References into an unordered_map survive its growth, so a result stays valid while other
    // types are added.
    const auto [entry, isNew] = TheCatalogue().classes.try_emplace(&type);
    if (isNew) Flattener(type, entry->second).Run();
    return entry->second;
}

const Type* FindScriptType(std::string_view path) {
    const auto found = TheCatalogue().types.find(path);
    return found == TheCatalogue().types.end() ? nullptr : found->second;
}

bool IsScriptNamespace(std::string_view path) {
    return TheCatalogue().namespaces.contains(path);
}

// The list is complete once the catalogue is built, so the span stays valid.
std::span<const Type* const> ContainerTypes() {
    return TheCatalogue().containers;
}

} // namespace Engine::Detail
