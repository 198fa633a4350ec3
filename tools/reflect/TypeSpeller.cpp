/*
 * Turns canonical libclang types into the C++ text that generated tables use, or throws Unbindable
 * with the reason. Held is the centre: Parameter, Result and Signature deal with references,
 * pointers and spans, then leave the rest to it, and it passes template instances to HeldInstance
 * and named classes to Class. Spelling a class also records its header through Require, so the set
 * of headers grows as a side effect and is complete only after the last type has been spelled.
 * CopyTest decides separately whether a class can be bound as a value.
 */
#include "TypeSpeller.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reflector {
namespace {

std::string Spelling(CXType type) {
    return Text(clang_getTypeSpelling(clang_getUnqualifiedType(type)));
}

// Other kinds give an empty name, so comparing it with a class name fails without a check of the
// kind first.
std::string DeclaredName(CXType type) {
    return type.kind == CXType_Record || type.kind == CXType_Enum ? QualifiedName(clang_getTypeDeclaration(type)) : "";
}

bool IsReference(CXType type) {
    return type.kind == CXType_LValueReference || type.kind == CXType_RValueReference;
}

CXType Pointee(CXType type) {
    return Canonical(clang_getPointeeType(type));
}

bool IsNumber(CXType type) {
    // Relies on the order of libclang's type kinds: the 128-bit integers lie between Bool and
    // Double and must be taken out, while long double comes after Double and is left out by the
    // range.
    return (type.kind >= CXType_Bool && type.kind <= CXType_Double) && type.kind != CXType_UInt128 &&
           type.kind != CXType_Int128;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

bool IsPolymorphic(CXType type) {
    return std::ranges::any_of(ChildrenOf(BodyOf(type)),
                               [](CXCursor child) { return clang_CXXMethod_isVirtual(child); }) ||
           std::ranges::any_of(PlainBases(type), IsPolymorphic);
}

/// Whether scripts pass it as an object: a counted class or an interface.
bool IsObject(CXType type) {
    // Polymorphic standard classes are excluded by name, so they are never treated as script
    // objects.
    return type.kind == CXType_Record && !DeclaredName(type).starts_with("std::") && IsPolymorphic(type);
}

/// The item of a std::span that is no ByteView.
std::optional<CXType> SpanItem(CXType type) {
    if (!IsInstanceOf(type, "std::span")) return std::nullopt;
    const CXType item = TemplateArguments(type)[0];
    return item.kind == CXType_UChar ? std::nullopt : std::optional(item);
}

[[noreturn]] void Refuse(CXType type, std::string_view why) {
    throw Unbindable(fmt::format("'{}' {}", Text(clang_getTypeSpelling(type)), why));
}

/// The compiler's own answer will not do: a container claims to be copyable whatever it holds.
class CopyTest {
public:
    // Arrays are judged by their element. Outside records only a reference fails, since a class
    // with a reference member cannot be assigned.
    bool operator()(CXType type) {
        if (type.kind == CXType_ConstantArray) return (*this)(Canonical(clang_getArrayElementType(type)));
        if (type.kind != CXType_Record) return !IsReference(type);
        // A type met again counts as copyable, which ends the recursion for a class that holds a
        // vector of itself. This hides no refusal: a false result passes straight up through every
        // caller, so the test would already have ended. It also means that each question needs a
        // new CopyTest.
        if (!m_Seen.insert(Spelling(type)).second) return true;

        const std::string name = DeclaredName(type);
        // These are accepted whatever their arguments are. Copying a std::shared_ptr or std::span,
        // for instance, does not copy what it points to. std::allocator and std::less are here
        // because they turn up as arguments of the containers.
        if (IsOneOf(name, {"Engine::Ref", "Engine::WeakRef", "Engine::Callback", "Engine::Event", "std::function",
                           "std::shared_ptr", "std::weak_ptr", "std::span", "std::allocator", "std::hash", "std::less",
                           "std::equal_to"}))
            return true;
        if (IsOneOf(name, {"std::unique_ptr", "std::atomic"})) return false;
        // std::vector<std::unique_ptr<Foo>> fails here, because its first argument does. std::ref
        // makes the algorithm use this object and its m_Seen, not a copy.
        if (IsTemplateInstance(type)) return std::ranges::all_of(TemplateArguments(type), std::ref(*this));
        return name.starts_with("std::") || IsCopyableClass(type);
    }

private:
    static bool PreventsAssignment(CXCursor member) {
        // A const member can be copied into a new object but not assigned, and values need both.
        if (member.kind == CXCursor_FieldDecl)
            return clang_isConstQualifiedType(Canonical(clang_getCursorType(member)));
        return clang_CXXMethod_isCopyAssignmentOperator(member) && IsDeleted(member);
    }

    bool IsCopyableClass(CXType type) {
        const CXCursor body = BodyOf(type);
        if (clang_Cursor_isNull(body)) return false;
        bool declaresCopy = false;
        bool managesResource = false;
        for (CXCursor child : ChildrenOf(body)) {
            if (PreventsAssignment(child)) return false;
            if (clang_CXXConstructor_isCopyConstructor(child)) {
                if (IsDeleted(child) || !IsPublic(child)) return false;
                // A copy constructor with its own body decides how the members are copied, so they
                // are not tested. A defaulted one copies them one by one, so they still have to
                // pass below.
                if (!clang_CXXMethod_isDefaulted(child)) return true;
                declaresCopy = true;
            }
            managesResource |= clang_CXXConstructor_isMoveConstructor(child) ||
                               (child.kind == CXCursor_Destructor && !clang_CXXMethod_isDefaulted(child));
        }
        // A destructor with a body, or a move constructor, suggests that the class owns something.
        // Without a declared copy constructor it is refused, even where the language would still
        // generate a copy.
        if (managesResource && !declaresCopy) return false;
        return std::ranges::all_of(ChildrenOf(body), [&](CXCursor child) {
            const bool isPart = child.kind == CXCursor_FieldDecl || child.kind == CXCursor_CXXBaseSpecifier;
            return !isPart || (*this)(Canonical(clang_getCursorType(child)));
        });
    }

    std::set<std::string> m_Seen;
};

} // namespace

bool IsCounted(CXType type) {
    return DerivesFrom(type, "Engine::Counted");
}

bool IsValue(CXType type) {
    return !IsPolymorphic(type) && CopyTest()(type);
}

bool IsInstanceOf(CXType type, std::string_view qualifiedName) {
    return DeclaredName(type) == qualifiedName;
}

std::string TypeSpeller::Held(CXType type) {
    if (IsNumber(type)) return Spelling(type);
    if (type.kind == CXType_Pointer && IsInstanceOf(Pointee(type), "Engine::Type")) return "const ::Engine::Type*";
    if (type.kind == CXType_Pointer) Refuse(type, "is a bare pointer");
    if (type.kind == CXType_Enum) return Class(type);
    if (type.kind != CXType_Record) Refuse(type, "has no counterpart in scripts");
    if (IsTemplateInstance(type)) return HeldInstance(type);

    // Class goes first, so a type from outside the project is refused for that reason and not as
    // incomplete.
    const std::string name = Class(type);
    if (clang_Cursor_isNull(BodyOf(type))) Refuse(type, "is incomplete here");
    if (IsObject(type)) Refuse(type, "must be held by Ref");
    if (!IsValue(type)) Refuse(type, "is neither counted nor copyable");
    return name;
}

std::string TypeSpeller::HeldInstance(CXType type) {
    const std::string name = DeclaredName(type);
    const std::vector<CXType> arguments = TemplateArguments(type);
    // Canonical types have lost the alias: std::string arrives as std::basic_string with all its
    // arguments. Strings of char16_t and char32_t fall through to the refusal at the end.
    if (name == "std::basic_string" && arguments[0].kind != CXType_Char16 && arguments[0].kind != CXType_Char32)
        return "std::string";
    if (name == "std::basic_string_view" && arguments[0].kind != CXType_Char16 && arguments[0].kind != CXType_Char32)
        return "std::string_view";
    // SpanItem is empty for a span of unsigned char, so only bytes get here. A span of writable
    // bytes is refused below.
    if (name == "std::span" && !SpanItem(type) && clang_isConstQualifiedType(arguments[0])) return "::Engine::ByteView";
    if (name == "std::vector" || name == "std::optional") return fmt::format("{}<{}>", name, Held(arguments[0]));
    if (name == "std::array") {
        // The size is no type, so TemplateArguments leaves it out and it is cut from the spelling.
        // From "std::array<float, 3>" the last comma gives ", 3>", which already includes the
        // closing bracket.
        const std::string spelling = Spelling(type);
        return fmt::format("std::array<{}{}", Held(arguments[0]), spelling.substr(spelling.rfind(',')));
    }
    // Class is used instead of Held, which would refuse a polymorphic or incomplete class. Class
    // drops the const, so it is put back here.
    if (name == "Engine::Ref" || name == "Engine::WeakRef")
        return fmt::format("::{}<{}{}>", name, clang_isConstQualifiedType(arguments[0]) ? "const " : "",
                           Class(arguments[0]));
    if (name == "Engine::Callback" || name == "Engine::Event")
        return fmt::format("::{}<{}>", name, Signature(arguments[0]));
    Refuse(type, IsObject(type) ? "must be held by Ref" : "has no counterpart in scripts");
}

std::string TypeSpeller::Signature(CXType function) {
    std::vector<std::string> parameters;
    for (int index = 0; index < clang_getNumArgTypes(function); ++index) {
        const CXType parameter = Canonical(clang_getArgType(function, index));
        if (!IsReference(parameter)) {
            parameters.push_back(Held(parameter));
            continue;
        }
        const CXType target = Pointee(parameter);
        // Held would refuse a polymorphic class, but a reference copies nothing, so its name is
        // enough.
        const bool isPassedInPlace = IsObject(target) || IsInstanceOf(target, "Engine::Type");
        parameters.push_back(fmt::format("{}{}&", clang_isConstQualifiedType(target) ? "const " : "",
                                         isPassedInPlace ? Class(target) : Held(target)));
    }
    const CXType result = Canonical(clang_getResultType(function));
    if (IsInstanceOf(result, "std::basic_string_view")) Refuse(result, "would dangle as a callback's result");
    return fmt::format("{}({})", result.kind == CXType_Void ? "void" : Held(result), fmt::join(parameters, ", "));
}

// Objects return before the checks for marks, so a writable reference to one needs no OUT. For the
// rest, `const std::string&` gives "std::string", and `int&` gives "int" if marked and is refused
// if not.
std::string TypeSpeller::Parameter(CXType type, bool isMarkedOut) {
    const CXType target = IsReference(type) ? Pointee(type) : type;
    if (IsReference(type) && (IsObject(target) || IsInstanceOf(target, "Engine::Type"))) return Class(target);

    const bool isWritable = type.kind == CXType_LValueReference && !clang_isConstQualifiedType(target);
    if (isMarkedOut && !isWritable) Refuse(type, "cannot be OUT or INOUT");
    const std::optional<CXType> item = SpanItem(target);
    // A span owns no items, so the binding gets a vector to keep them in: std::span<const float>
    // becomes "std::vector<float>". A span of writable items goes to Held, which refuses it.
    const std::string spelled =
        item && clang_isConstQualifiedType(*item) ? fmt::format("std::vector<{}>", Held(*item)) : Held(target);
    if (isWritable && !isMarkedOut) Refuse(type, "needs OUT or INOUT");
    return spelled;
}

SpelledResult TypeSpeller::Result(CXType type) {
    if (type.kind == CXType_Void) return {"void", "", ""};
    const bool isIndirect = IsReference(type) || type.kind == CXType_Pointer;
    const CXType target = isIndirect ? Pointee(type) : type;
    const char* addressOf = IsReference(type) ? "&" : "";

    if (isIndirect && IsInstanceOf(target, "Engine::Type")) return {"const ::Engine::Type*", addressOf, ""};
    if (isIndirect && IsObject(target)) {
        const std::string name = Class(target);
        // A call that returns `const Foo&` is wrapped as `const_cast<::Foo*>(&call)`. The Ref is
        // spelled without const, so the const must be cast away.
        return {fmt::format("::Engine::Ref<{}>", name), fmt::format("const_cast<{}*>({}", name, addressOf), ")"};
    }
    // Plain char is one kind or the other, depending on whether the platform makes it signed.
    // Other pointers that get past this point are refused by Held.
    if (type.kind == CXType_Pointer && (target.kind == CXType_Char_S || target.kind == CXType_Char_U))
        return {"std::string_view", "TextOrEmpty(", ")"};
    if (const std::optional<CXType> item = SpanItem(target))
        return {fmt::format("std::vector<{}>", Held(*item)), "ToVector(", ")"};
    return {Held(IsReference(type) ? target : type), "", ""};
}

std::string TypeSpeller::Class(CXType type) {
    const CXCursor declaration = clang_getTypeDeclaration(type);
    if (!IsInProject(declaration) || IsUnnamed(declaration)) Refuse(type, "has no counterpart in scripts");
    // An incomplete class has a null body, which Require ignores, so it can still be named.
    Require(BodyOf(type));
    // The leading "::" makes lookup start at the global namespace, whatever the tables are nested
    // in.
    if (!IsTemplateInstance(type)) return "::" + QualifiedName(declaration);

    if (!MarkOf(BodyOf(type), "by_hand")) Refuse(type, "is a template that is not DESCRIBED_BY_HAND");
    std::vector<std::string> arguments;
    for (CXType argument : TemplateArguments(type)) arguments.push_back(Held(argument));
    return fmt::format("::{}<{}>", QualifiedName(declaration), fmt::join(arguments, ", "));
}

bool TypeSpeller::MayHoldReferences(CXType type) {
    if (type.kind == CXType_ConstantArray) return MayHoldReferences(Canonical(clang_getArrayElementType(type)));
    if (type.kind != CXType_Record) return false;
    const std::string name = DeclaredName(type);
    // Tested before the template arguments, which would otherwise decide: a Ref holds a reference
    // whatever class it names.
    if (IsOneOf(name, {"Engine::Ref", "Engine::Callback", "Engine::Event", "Engine::Any", "std::function"}))
        return true;
    if (name == "Engine::WeakRef") return false;

    const auto mayHold = [&](CXType part) { return MayHoldReferences(part); };
    if (IsTemplateInstance(type)) return std::ranges::any_of(TemplateArguments(type), mayHold);
    // A class that is already being visited answers false, so a class containing a vector of
    // itself does not recurse forever; the outer visit still looks at its other members. The name
    // is erased afterwards so that later questions get a full answer.
    if (!IsInProject(clang_getTypeDeclaration(type)) || !m_Visiting.insert(name).second) return false;
    const bool holds = std::ranges::any_of(ChildrenOf(BodyOf(type)), [&](CXCursor child) {
        const bool isPart = child.kind == CXCursor_FieldDecl || child.kind == CXCursor_CXXBaseSpecifier;
        return isPart && mayHold(Canonical(clang_getCursorType(child)));
    });
    m_Visiting.erase(name);
    return holds;
}

// Ref and WeakRef stop the walk, since the class they name need not be complete. For
// std::vector<Foo>, the vector's own header lies outside the project and is ignored, and Foo's is
// added.
void TypeSpeller::Require(CXType type) {
    if (type.kind != CXType_Record || IsInstanceOf(type, "Engine::Ref") || IsInstanceOf(type, "Engine::WeakRef"))
        return;
    Require(BodyOf(type));
    for (CXType argument : TemplateArguments(type)) Require(argument);
}

void TypeSpeller::Require(CXCursor definition) {
    if (!IsInProject(definition)) return;
    // With the root "/p", "/p/src/engine/A.h" is cut to "src/engine/A.h" and then to "engine/A.h".
    // Generated code can include either form only if both the root and its src directory are on
    // the include path.
    const std::string path = FileOf(definition).substr(m_Root.size() + 1);
    m_Headers.insert(path.starts_with("src/") ? path.substr(4) : path);
}

bool TypeSpeller::IsInProject(CXCursor cursor) const {
    // The added slash keeps "/p2/A.h" out of the root "/p". The root must therefore be given
    // without a slash at its end.
    return !clang_Cursor_isNull(cursor) && FileOf(cursor).starts_with(m_Root + "/");
}

} // namespace Reflector
