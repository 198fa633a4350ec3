#pragma once

// Decides which C++ types can be bound, and spells them for the tables.

#include "Cursor.h"

#include <set>
#include <stdexcept>

namespace Reflector {

struct Unbindable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// How a result reaches the binding: `stored` is constructed from `before`, the call and `after`.
struct SpelledResult {
    std::string stored;
    std::string before;
    std::string after;
};

bool IsCounted(CXType type);
/// Whether the class is bound as a value: copyable, not counted and not polymorphic.
bool IsValue(CXType type);
bool IsInstanceOf(CXType type, std::string_view qualifiedName);

/// All types are canonical. The spelling operations throw Unbindable.
class TypeSpeller {
public:
    explicit TypeSpeller(std::string root) : m_Root(std::move(root)) {}

    /// A type that is held and copied: a field, an item, an argument by value.
    std::string Held(CXType type);
    /// What the binding hands to a parameter of this type.
    std::string Parameter(CXType type, bool isMarkedOut);
    SpelledResult Result(CXType type);
    /// A class by name, which need not be complete.
    std::string Class(CXType type);

    /// Whether a field of this type can keep a counted object or a callback alive.
    bool MayHoldReferences(CXType type);
    /// Makes sure that the tables see the definitions of the classes that the type mentions.
    void Require(CXType type);
    void Require(CXCursor definition);

    bool IsInProject(CXCursor cursor) const;
    const std::set<std::string>& headers() const { return m_Headers; }

private:
    std::string HeldInstance(CXType type);
    std::string Signature(CXType function);

    std::string m_Root;
    std::set<std::string> m_Headers;
    std::set<std::string> m_Visiting;
};

} // namespace Reflector
