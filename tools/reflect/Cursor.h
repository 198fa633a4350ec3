#pragma once

// Small conveniences over libclang.

#include <clang-c/Index.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reflector {

std::string Text(CXString text);
std::string NameOf(CXCursor cursor);
/// "Outer::Inner::Name", without inline namespaces and template arguments.
std::string QualifiedName(CXCursor cursor);
std::string FileOf(CXCursor cursor);
/// "file:line"
std::string PlaceOf(CXCursor cursor);
std::vector<CXCursor> ChildrenOf(CXCursor cursor);

bool IsRecord(CXCursor cursor);
bool IsUnnamed(CXCursor cursor);
bool IsPublic(CXCursor cursor);
bool IsDeleted(CXCursor cursor);
bool HasDefault(CXCursor parameter);

/// The mark's value ("" for a plain mark), if the declaration carries it.
std::optional<std::string> MarkOf(CXCursor cursor, std::string_view mark);

CXType Canonical(CXType type);
/// The canonical type arguments of a template instance; other kinds of argument are left out.
std::vector<CXType> TemplateArguments(CXType type);
bool IsTemplateInstance(CXType type);
/// The class that has the members of a record type: its definition, or the template's. Null when incomplete.
CXCursor BodyOf(CXType type);
/// The nearest public bases that are no template instances.
std::vector<CXType> PlainBases(CXType type);
bool DerivesFrom(CXType type, std::string_view qualifiedName);

} // namespace Reflector
