/*
 * Wraps the libclang calls that answer questions about cursors and types, and hands back standard
 * strings and vectors. Names, paths and printed declarations pass through Text, which also frees
 * libclang's string. BodyOf leads from a type to the class whose children are its members;
 * PlainBases walks up from there, and DerivesFrom repeats that walk until a name matches. Nothing
 * is cached, so a question asked twice visits the children twice.
 */
#include "Cursor.h"

#include <algorithm>

namespace Reflector {
namespace {

std::pair<std::string, unsigned> Locate(CXCursor cursor) {
    CXFile file = nullptr;
    unsigned line = 0;
    clang_getExpansionLocation(clang_getCursorLocation(cursor), &file, &line, nullptr, nullptr);
    return {Text(clang_getFileName(file)), line};
}

/// A base that is written as one of the template's parameters, as the instance has it.
CXType Substituted(CXType base, CXType instance) {
    // Counts the template's parameters to find the argument's position. With `template<typename A,
    // typename B> struct Mix : B` and the instance Mix<int, Foo>, A moves the index to 1, B
    // matches the base's spelling, and argument 1 gives Foo. A class that is no template has no
    // such children, so its base comes back unchanged.
    unsigned index = 0;
    for (CXCursor child : ChildrenOf(BodyOf(instance))) {
        if (child.kind == CXCursor_TemplateTypeParameter && NameOf(child) == Text(clang_getTypeSpelling(base)))
            return clang_Type_getTemplateArgumentAsType(instance, index);
        if (child.kind == CXCursor_TemplateTypeParameter || child.kind == CXCursor_NonTypeTemplateParameter) ++index;
    }
    return base;
}

} // namespace

std::string Text(CXString text) {
    const char* characters = clang_getCString(text);
    // The characters belong to the CXString, so they are copied before it is disposed. The caller
    // must not use the CXString afterwards. Null characters become an empty string.
    std::string result = characters ? characters : "";
    clang_disposeString(text);
    return result;
}

std::string NameOf(CXCursor cursor) {
    return Text(clang_getCursorSpelling(cursor));
}

std::string QualifiedName(CXCursor cursor) {
    std::string name = NameOf(cursor);
    // The climb ends at the translation unit, which is no declaration.
    for (CXCursor scope = clang_getCursorSemanticParent(cursor); clang_isDeclaration(scope.kind);
         scope = clang_getCursorSemanticParent(scope))
        if (!clang_Cursor_isInlineNamespace(scope) && !NameOf(scope).empty()) name = NameOf(scope) + "::" + name;
    return name;
}

std::string FileOf(CXCursor cursor) {
    return Locate(cursor).first;
}

std::string PlaceOf(CXCursor cursor) {
    const auto [file, line] = Locate(cursor);
    return file + ":" + std::to_string(line);
}

std::vector<CXCursor> ChildrenOf(CXCursor cursor) {
    std::vector<CXCursor> children;
    if (clang_Cursor_isNull(cursor)) return children;
    clang_visitChildren(
        cursor,
        [](CXCursor child, CXCursor, CXClientData list) {
            static_cast<std::vector<CXCursor>*>(list)->push_back(child);
            return CXChildVisit_Continue;
        },
        &children);
    return children;
}

bool IsRecord(CXCursor cursor) {
    return cursor.kind == CXCursor_ClassDecl || cursor.kind == CXCursor_StructDecl;
}

bool IsUnnamed(CXCursor cursor) {
    const std::string name = NameOf(cursor);
    return name.empty() || name.find('(') != std::string::npos;
}

bool IsPublic(CXCursor cursor) {
    const CX_CXXAccessSpecifier access = clang_getCXXAccessSpecifier(cursor);
    // A declaration at namespace scope has no access specifier and so counts as public.
    return access != CX_CXXPrivate && access != CX_CXXProtected;
}

bool IsDeleted(CXCursor cursor) {
    return clang_getCursorAvailability(cursor) == CXAvailability_NotAvailable;
}

bool HasDefault(CXCursor parameter) {
    return Text(clang_getCursorPrettyPrinted(parameter, nullptr)).find(" = ") != std::string::npos;
}

std::optional<std::string> MarkOf(CXCursor cursor, std::string_view mark) {
    if (!clang_Cursor_hasAttrs(cursor) && cursor.kind != CXCursor_ClassTemplate) return std::nullopt;
    for (CXCursor child : ChildrenOf(cursor)) {
        if (child.kind != CXCursor_AnnotateAttr) continue;
        const std::string text = NameOf(child);
        if (text == mark) return "";
        // For the mark "name", the annotation "name:Foo" gives "Foo", while "names" matches
        // neither test.
        if (text.starts_with(std::string(mark) + ":")) return text.substr(mark.size() + 1);
    }
    return std::nullopt;
}

CXType Canonical(CXType type) {
    return clang_getCanonicalType(type);
}

std::vector<CXType> TemplateArguments(CXType type) {
    std::vector<CXType> arguments;
    for (int index = 0; index < clang_Type_getNumTemplateArguments(type); ++index) {
        const CXType argument = clang_Type_getTemplateArgumentAsType(type, index);
        if (argument.kind != CXType_Invalid) arguments.push_back(Canonical(argument));
    }
    return arguments;
}

bool IsTemplateInstance(CXType type) {
    // libclang answers -1 for a type that is no template instance; 0 is still an instance, with no
    // arguments.
    return clang_Type_getNumTemplateArguments(type) >= 0;
}

CXCursor BodyOf(CXType type) {
    const CXCursor declaration = clang_getTypeDeclaration(type);
    return clang_getCursorDefinition(IsTemplateInstance(type) ? clang_getSpecializedCursorTemplate(declaration)
                                                              : declaration);
}

std::vector<CXType> PlainBases(CXType type) {
    std::vector<CXType> bases;
    for (CXCursor child : ChildrenOf(BodyOf(type))) {
        if (child.kind != CXCursor_CXXBaseSpecifier || !IsPublic(child)) continue;
        // Substitution comes before Canonical because it compares the base with the parameter's
        // name as written.
        const CXType base = Canonical(Substituted(clang_getCursorType(child), type));
        if (base.kind != CXType_Record) continue;
        // For `class A : public Mixin<B>` with `template<typename T> class Mixin : public T`,
        // Mixin<B> is replaced by its own plain base, B.
        if (!IsTemplateInstance(base))
            bases.push_back(base);
        else
            std::ranges::copy(PlainBases(base), std::back_inserter(bases));
    }
    return bases;
}

bool DerivesFrom(CXType type, std::string_view qualifiedName) {
    // The type itself counts as a match.
    return QualifiedName(clang_getTypeDeclaration(type)) == qualifiedName ||
           std::ranges::any_of(PlainBases(type), [&](CXType base) { return DerivesFrom(base, qualifiedName); });
}

} // namespace Reflector
