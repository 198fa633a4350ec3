/*
 * Writes the C++ source that registers one parsed class or enumeration for reflection. WriteTable
 * opens a namespace for the type and fills it through ClassTable or WriteEnumeration. ClassTable
 * walks the members that libclang reports; its Add methods append helper functions to m_Code, and
 * to m_Lists the rows that refer to those functions by name. Finish turns the lists into arrays
 * and ends with the DeclareClass line, so it must run last. A member that cannot be bound throws
 * Unbindable, which usually becomes an error message while the other members go on.
 */
#include "ClassTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Reflector {
namespace {

constexpr size_t kMostParameters = 24;
constexpr std::string_view kSetterPrefix = "set_";

// One parameter as the generated code sees it: type is spelled as C++, passing names an enumerator
// of Passing, and isMoved marks an rvalue reference.
struct SpelledParameter {
    std::string type;
    std::string passing = "In";
    bool isMoved = false;
};

// A call must give the first "required" parameters; those after them have defaults. For f(int a,
// int b = 1) there are two parameters and one is required.
struct Signature {
    std::vector<SpelledParameter> parameters;
    size_t required = 0;
};

/// What a thunk evaluates: `before`, its arguments joined by `separator`, `after`.
struct Expression {
    std::string before;
    std::string after = ")";
    std::string separator = ", ";
};

struct Entry {
    std::string name;
    std::string role;
    bool isStatic;
    bool isExtension = false;
};

CXType TypeOf(CXCursor cursor) {
    return Canonical(clang_getCursorType(cursor));
}

CXType ResultOf(CXCursor function) {
    return Canonical(clang_getCursorResultType(function));
}

std::string Described(std::string_view type) {
    return fmt::format("&TypeOf<{}>()", type);
}

bool Mentions(std::string_view type, std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view name) { return type.find(name) != std::string_view::npos; });
}

// "operator" has 8 letters, so name[8] decides: "operator+" counts, while "operators" and
// "operator_count" are ordinary names.
bool IsOperator(std::string_view name) {
    return name.starts_with("operator") && name.size() > 8 && !std::isalnum(name[8]) && name[8] != '_';
}

class ClassTable {
public:
    ClassTable(const Declared& declared, TypeSpeller& speller, std::vector<std::string>& errors)
        : m_Declared(declared), m_Speller(speller), m_Errors(errors), m_Type(TypeOf(declared.cursor)),
          m_Children(ChildrenOf(declared.cursor)), m_IsCounted(IsCounted(m_Type)), m_IsValue(IsValue(m_Type)) {}

    std::string Write() {
        AddBases();
        for (CXCursor child : m_Children) Checked(child, [&] { Add(child); });
        for (CXCursor function : m_Declared.operators) AddOperator(function);
        // C++ supplies a default constructor only when none is declared, so a row for it is added
        // only then.
        if (CanBeConstructed() && !DeclaresConstructor()) AddDefaultConstructor();
        return Finish();
    }

private:
    // Turns the failure of one member into an error message and returns, so one run can report
    // several members. Only Unbindable is caught; other exceptions end the run of Write.
    template <class Step> void Checked(CXCursor member, Step step) {
        try {
            step();
        } catch (const Unbindable& why) {
            m_Errors.push_back(fmt::format("{}: error: {} cannot be described: {}; change it or mark it HOST_ONLY",
                                           PlaceOf(member), QualifiedName(member), why.what()));
        }
    }

    // In a hidden class nothing is exposed to scripts, yet its fields can still be stored, let go
    // of or listed as collaborators.
    bool IsExposed(CXCursor member) const {
        return !m_Declared.isHidden && IsPublic(member) && !MarkOf(member, "host_only") && !IsDeleted(member);
    }

    void Add(CXCursor child) {
        switch (child.kind) {
        case CXCursor_CXXBaseSpecifier:
            if (clang_isVirtualBase(child)) throw Unbindable("the base is virtual");
            return;
        case CXCursor_FieldDecl: return AddField(child);
        case CXCursor_VarDecl:
            if (IsExposed(child)) AddScriptField(child, "T::" + NameOf(child), true);
            return;
        case CXCursor_CXXMethod: return AddMethod(child);
        case CXCursor_Constructor: return AddConstructor(child);
        case CXCursor_UsingDeclaration: return AddUsed(child);
        case CXCursor_TypeAliasDecl:
        case CXCursor_TypedefDecl: return AddAlias(child);
        case CXCursor_FriendDecl:
            for (CXCursor befriended : ChildrenOf(child))
                if (befriended.kind == CXCursor_FunctionDecl) AddOperator(befriended);
            return;
        default: return;
        }
    }

    /// Only aliases of the project's own plain classes: a container or a template needs no second name.
    void AddAlias(CXCursor alias) {
        if (!IsExposed(alias)) return;
        const CXType type = Canonical(clang_getTypedefDeclUnderlyingType(alias));
        const CXCursor declaration = clang_getTypeDeclaration(type);
        const bool isPlain = Text(clang_getTypeSpelling(type)).find('<') == std::string::npos;
        if (!IsRecord(declaration) || !isPlain || !m_Speller.IsInProject(declaration)) return;
        m_Lists["aliases"].push_back(fmt::format("{{\"{}\", {}}}", NameOf(alias), Described(m_Speller.Class(type))));
    }

    void AddBases() {
        for (CXType base : PlainBases(m_Type))
            if (m_Speller.IsInProject(clang_getTypeDeclaration(base)))
                m_Lists["bases"].push_back(fmt::format("BaseOf<T, {}>()", m_Speller.Class(base)));
    }

    // Private fields come through here as well: their references must be let go of and they may be
    // stored, so access is tested only for the script row. An inline field becomes a collaborator
    // and gets neither a stored nor a script row.
    void AddField(CXCursor field) {
        const CXType type = TypeOf(field);
        const std::string place = "((T*)self)->" + NameOf(field);
        m_Speller.Require(type);
        if (m_Speller.MayHoldReferences(type) && !IsUnnamed(field)) m_LetGo += fmt::format(" LetGoOf({});", place);

        if (MarkOf(field, "inline")) return AddCollaborator(type, place);
        if (MarkOf(field, "stored") || IsStoredByDefault(field))
            m_Lists["stored"].push_back(fmt::format("{{\"{}\", {}, {}}}", ScriptName(field),
                                                    Described(m_Speller.Held(type)), AddressFunction(place)));
        if (IsExposed(field)) AddScriptField(field, place, false);
    }

    // Public, changeable fields of a value class are stored without a mark. A type that cannot be
    // held just leaves the field unstored here, while on a field marked stored the same failure is
    // reported as an error.
    bool IsStoredByDefault(CXCursor field) {
        if (!m_IsValue || !IsPublic(field) || MarkOf(field, "host_only") || clang_Cursor_isBitField(field))
            return false;
        try {
            return !clang_isConstQualifiedType(TypeOf(field)) &&
                   !Mentions(m_Speller.Held(TypeOf(field)), {"::Event<", "::Callback<", "string_view", "ByteView"});
        } catch (const Unbindable&) {
            return false;
        }
    }

    void AddCollaborator(CXType type, const std::string& place) {
        const bool isIndirect = IsInstanceOf(type, "std::unique_ptr") || IsInstanceOf(type, "Engine::Ref");
        const CXType collaborator = isIndirect ? TemplateArguments(type)[0] : type;
        // The format is chosen at run time, which fmt accepts only through fmt::runtime. A
        // unique_ptr or Ref gives the object it points at, any other field its own address.
        const std::string address = Function(
            "void*", "void* self", fmt::format(fmt::runtime(isIndirect ? "return {}.get();" : "return &{};"), place));
        m_Lists["collaborators"].push_back(
            fmt::format("{{{}, {}}}", Described(m_Speller.Class(collaborator)), address));
    }

    void AddScriptField(CXCursor field, const std::string& place, bool isStatic) {
        const CXType type = TypeOf(field);
        if (clang_Cursor_isBitField(field)) throw Unbindable("it is a bit field");
        const SpelledResult read = m_Speller.Result(type);
        // A script cannot keep alive what a view or a bare pointer would point at.
        const bool isReadOnly = clang_isConstQualifiedType(type) || !read.before.empty() ||
                                type.kind == CXType_LValueReference ||
                                Mentions(read.stored, {"string_view", "ByteView"});
        // A read-only field becomes a getter that writes the value to r: with a stored type of
        // int, a field called count gives new (r) (int)(((T*)self)->count). Other fields hand out
        // their address instead.
        if (isReadOnly)
            AddCall({ScriptName(field), "Getter", isStatic}, {}, read, {place, ""});
        else
            AddAddressed(ScriptName(field), isStatic, read.stored, place);
    }

    void AddAddressed(const std::string& name, bool isStatic, const std::string& type, const std::string& place) {
        m_Lists["members"].push_back(fmt::format("{{\"{}\", Role::Field, {}, {}, {}}}", name, isStatic, Described(type),
                                                 AddressFunction(place)));
    }

    // Overrides, OnAfterRead and the stored mark are handled before the test for exposure, so they
    // work for methods that scripts cannot see.
    void AddMethod(CXCursor method) {
        const std::string name = NameOf(method);
        if (Overrides(method)) m_Lists["overrides"].push_back(fmt::format("\"{}\"", name));
        if (name == "OnAfterRead") m_AfterRead = Function("void", "void* self", "((T*)self)->OnAfterRead();");
        if (MarkOf(method, "stored")) AddStoredProperty(method);
        if (!IsExposed(method)) return;
        if (IsOperator(name)) return AddOperator(method);
        AddScriptMethod(method);
    }

    void AddScriptMethod(CXCursor method) {
        const bool isStatic = clang_CXXMethod_isStatic(method);
        const std::string call = (isStatic ? "T::" : "((T*)self)->") + NameOf(method) + "(";
        const CXType result = ResultOf(method);
        const CXType referred = Canonical(clang_getPointeeType(result));
        // A method that returns an Event by reference and takes nothing acts as a field: its
        // address function takes the address of what the call returns.
        if (result.kind == CXType_LValueReference && IsInstanceOf(referred, "Engine::Event") &&
            clang_Cursor_getNumArguments(method) == 0)
            return AddAddressed(ScriptName(method), isStatic, m_Speller.Held(referred), call + ")");

        Entry entry{ScriptName(method), "Method", isStatic, MarkOf(method, "extends").has_value()};
        // A method marked as a constructor gets two rows: this one, without a name, and the
        // ordinary one below.
        if (MarkOf(method, "constructor"))
            AddCall({"", "Constructor", true}, SignatureOf(method), m_Speller.Result(result), {call});
        if (IsGetter(method)) entry.role = "Getter";
        if (IsSetter(method)) {
            entry.role = "Setter";
            if (entry.name.starts_with(kSetterPrefix)) entry.name.erase(0, kSetterPrefix.size());
        }
        AddCall(entry, SignatureOf(method), m_Speller.Result(result), {call});
    }

    // The access of the using declaration counts, not that of the base's method, since such a
    // declaration can make a protected method public. Methods go straight to AddScriptMethod, so
    // none is listed as an override or as stored here.
    void AddUsed(CXCursor declaration) {
        if (!IsExposed(declaration)) return;
        const CXCursor overloads = clang_getCursorReferenced(declaration);
        for (unsigned index = 0; index < clang_getNumOverloadedDecls(overloads); ++index) {
            const CXCursor method = clang_getOverloadedDecl(overloads, index);
            if (method.kind == CXCursor_CXXMethod && !MarkOf(method, "host_only") && !IsOperator(NameOf(method)))
                AddScriptMethod(method);
        }
    }

    static bool Overrides(CXCursor method) {
        CXCursor* overridden = nullptr;
        unsigned count = 0;
        clang_getOverriddenCursors(method, &overridden, &count);
        // libclang allocates the list and the caller must release it; only the count is needed.
        clang_disposeOverriddenCursors(overridden);
        return count > 0;
    }

    static bool IsSetter(CXCursor method) {
        return NameOf(method).starts_with(kSetterPrefix) && clang_Cursor_getNumArguments(method) == 1 &&
               !MarkOf(method, "method");
    }

    // A method without arguments is a getter when it is marked as a property, when its name does
    // not start with a capital and it is const or static, or when a setter goes with its name. So
    // size() const is a getter and Size() const is a method, until a set_Size(x) beside it makes
    // it a getter too.
    bool IsGetter(CXCursor method) const {
        if (clang_Cursor_getNumArguments(method) != 0 || ResultOf(method).kind == CXType_Void ||
            MarkOf(method, "method"))
            return false;
        const std::string name = NameOf(method);
        if (MarkOf(method, "property")) return true;
        if (!std::isupper(name[0]) && (clang_CXXMethod_isConst(method) || clang_CXXMethod_isStatic(method)))
            return true;
        return std::ranges::any_of(m_Children, [&](CXCursor other) {
            return other.kind == CXCursor_CXXMethod && IsSetter(other) &&
                   NameOf(other).substr(kSetterPrefix.size()) == name;
        });
    }

    // The generated setter calls set_ plus the getter's C++ name, so a getter called title needs a
    // set_title that can be called on T, or the generated code does not compile.
    void AddStoredProperty(CXCursor getter) {
        const CXType result = ResultOf(getter);
        std::string type = m_Speller.Result(result).stored;
        // A view does not own its text, so the stored value is a std::string.
        if (type == "std::string_view") type = "std::string";
        const std::string name = NameOf(getter);
        const SpelledResult read = m_Speller.Result(result);
        const std::string get =
            Function("void", "void* self, void* value",
                     fmt::format("At<{}>(value) = {}((T*)self)->{}(){};", type, read.before, name, read.after));
        const std::string set = Function("void", "void* self, const void* value",
                                         fmt::format("((T*)self)->set_{}(At<{}>(value));", name, type));
        m_Lists["stored"].push_back(
            fmt::format("{{\"{}\", {}, nullptr, {}, {}}}", ScriptName(getter), Described(type), get, set));
    }

    bool CanBeConstructed() const {
        return !m_Declared.isHidden && (m_IsCounted || m_IsValue) && !clang_CXXRecord_isAbstract(m_Declared.cursor);
    }

    // Access is not looked at: a private or deleted constructor also keeps the default one from
    // being added. A method marked as a constructor counts as well.
    bool DeclaresConstructor() const {
        return std::ranges::any_of(m_Children, [](CXCursor child) {
            return child.kind == CXCursor_Constructor || MarkOf(child, "constructor");
        });
    }

    SpelledResult Constructed() const { return {m_IsCounted ? "::Engine::Ref<T>" : "T", "", ""}; }

    void AddConstructor(CXCursor constructor) {
        if (!CanBeConstructed() || !IsExposed(constructor) || clang_CXXConstructor_isCopyConstructor(constructor) ||
            clang_CXXConstructor_isMoveConstructor(constructor))
            return;
        AddCall({"", "Constructor", true}, SignatureOf(constructor), Constructed(),
                {m_IsCounted ? "::Engine::New<T>(" : "T("});
    }

    void AddDefaultConstructor() {
        AddCall({"", "Constructor", true}, {}, Constructed(),
                {fmt::format("MakeDefault<T, {}>(", Constructed().stored)});
    }

    /// Operators that Lua or the binding has no form for are left out.
    void AddOperator(CXCursor function) {
        // Lua works out ~=, > and >= from __eq, __lt and __le, so the C++ operators for them need
        // no row.
        static const std::map<std::string, std::string> kEvents{{"+", "__add"}, {"-", "__sub"}, {"*", "__mul"},
                                                                {"/", "__div"}, {"==", "__eq"}, {"<", "__lt"},
                                                                {"<=", "__le"}};
        const std::string name = NameOf(function);
        const auto event = IsOperator(name) ? kEvents.find(name.substr(8)) : kEvents.end();
        if (!m_IsValue || !IsExposed(function) || event == kEvents.end()) return;
        // An operator that cannot be bound is dropped without an error, unlike other members.
        try {
            Signature signature = SignatureOf(function);
            // A member operator gets its own object as the first parameter, so the sum of two T
            // values is written the same way for a member and a free function: (*(T*)a[0] +
            // *(T*)a[1]). The row is static because self is not used.
            if (function.kind == CXCursor_CXXMethod) signature.parameters.insert(signature.parameters.begin(), {"T"});
            signature.required = signature.parameters.size();
            const SpelledResult result = m_Speller.Result(ResultOf(function));
            m_Speller.Require(function);
            if (signature.required == 2)
                AddCall({event->second, "Method", true}, signature, result, {"(", ")", " " + event->first + " "});
            else if (event->first == "-")
                AddCall({"__unm", "Method", true}, signature, result, {"-("});
        } catch (const Unbindable&) {
        }
    }

    /// Scripts do without a parameter that cannot be bound but has a default, and without those after it.
    Signature SignatureOf(CXCursor function) {
        Signature signature;
        for (int index = 0; index < clang_Cursor_getNumArguments(function); ++index) {
            const CXCursor parameter = clang_Cursor_getArgument(function, index);
            const CXType type = TypeOf(parameter);
            const char* passing = MarkOf(parameter, "out") ? "Out" : MarkOf(parameter, "inout") ? "InOut" : nullptr;
            try {
                signature.parameters.push_back({m_Speller.Parameter(type, passing != nullptr), passing ? passing : "In",
                                                type.kind == CXType_RValueReference});
            } catch (const Unbindable&) {
                // In f(int a, X b = {}, int c = 0) with an X that cannot be bound, the list ends
                // after a. C++ fills in defaults only from the right, so c cannot be given without
                // b.
                if (HasDefault(parameter)) break;
                throw;
            }
            if (!HasDefault(parameter)) signature.required = signature.parameters.size();
        }
        if (signature.parameters.size() > kMostParameters) throw Unbindable("it has too many parameters");
        return signature;
    }

    static std::string Statement(const Signature& signature, size_t count, const SpelledResult& result,
                                 const Expression& expression) {
        std::vector<std::string> arguments;
        for (size_t index = 0; index < count; ++index) {
            const SpelledParameter& parameter = signature.parameters[index];
            const std::string value = fmt::format("*({}*)a[{}]", parameter.type, index);
            // What a[index] points at is an lvalue, which an rvalue reference refuses. The
            // conversion makes a temporary copy to move from and leaves the caller's value as it
            // was.
            arguments.push_back(parameter.isMoved ? fmt::format("{}({})", parameter.type, value) : value);
        }
        const std::string call =
            fmt::format("{}{}{}", expression.before, fmt::join(arguments, expression.separator), expression.after);
        if (result.stored == "void") return call + ";";
        // The result is built by placement new, so r must point at raw storage that fits the
        // stored type.
        return fmt::format("new (r) ({})({}{}{});", result.stored, result.before, call, result.after);
    }

    void AddCall(const Entry& entry, const Signature& signature, const SpelledResult& result,
                 const Expression& expression) {
        std::string body;
        // A default cannot be passed on, so each shorter call gets a branch of its own. For int
        // Add(int a, int b = 1), n == 1 runs Add(*(int*)a[0]) and returns; any other n reaches the
        // full call, which reads both arguments.
        for (size_t count = signature.required; count < signature.parameters.size(); ++count)
            body +=
                fmt::format("if (n == {}) {{ {} return; }} ", count, Statement(signature, count, result, expression));
        body += Statement(signature, signature.parameters.size(), result, expression);
        const std::string thunk = Function("void", "void* self, void* const* a, int n, void* r", body);

        std::vector<std::string> parameters;
        for (const SpelledParameter& parameter : signature.parameters)
            parameters.push_back(fmt::format("{{{}, Passing::{}}}", Described(parameter.type), parameter.passing));
        const std::string list = Array("Parameter", thunk + "Parameters", parameters);
        m_Lists["members"].push_back(fmt::format("{{\"{}\", Role::{}, {}, {}, nullptr, {}, {}, {}, {}}}", entry.name,
                                                 entry.role, entry.isStatic, Described(result.stored), thunk, list,
                                                 signature.required, entry.isExtension));
    }

    std::string AddressFunction(const std::string& place) {
        return Function("void*", "void* self", fmt::format("return (void*)&{};", place));
    }

    std::string Function(std::string_view result, std::string_view parameters, std::string_view body) {
        const std::string name = fmt::format("f{}", m_Functions++);
        m_Code += fmt::format("{} {}({}) {{ {} }}\n", result, name, parameters, body);
        return name;
    }

    std::string Array(std::string_view item, const std::string& name, const std::vector<std::string>& items) {
        // C++ has no arrays of length zero, so an empty list becomes {} and no array is written.
        if (items.empty()) return "{}";
        m_Code += fmt::format("{} const {}[] = {{\n    {}}};\n", item, name, fmt::join(items, ",\n    "));
        return name;
    }

    std::string Finish() {
        // The second name is at once the key in m_Lists, the name of the array and the field it
        // sets. Designated initializers must follow the order in which the fields are declared, so
        // keep this order and that of the additions around it.
        static const std::pair<const char*, const char*> kLists[] = {{"Base", "bases"},
                                                                     {"Member", "members"},
                                                                     {"StoredMember", "stored"},
                                                                     {"Collaborator", "collaborators"},
                                                                     {"const char*", "overrides"},
                                                                     {"Alias", "aliases"}};
        const CXCursor cursor = m_Declared.cursor;
        std::string fields = fmt::format(
            ".name = \"{}\", .fullName = \"{}\", .isHidden = {}, .markedByIdentity = {}, .markedFactoryMade = {}",
            ScriptName(cursor), m_Declared.scriptPath, m_Declared.isHidden, MarkOf(cursor, "by_identity").has_value(),
            MarkOf(cursor, "factory_made").has_value());
        if (!m_AfterRead.empty()) fields += ", .afterRead = " + m_AfterRead;
        if (!m_LetGo.empty()) fields += ", .letGo = " + Function("void", "void* self", m_LetGo);
        for (const auto& [item, name] : kLists)
            fields += fmt::format(", .{} = {}", name, Array(item, name, m_Lists[name]));
        if (const auto other = MarkOf(cursor, "statics_of")) fields += fmt::format(", .staticsOf = \"{}\"", *other);
        // m_Code is read only here, at the end, since the calls above still add functions and
        // arrays to it.
        return fmt::format("{}const bool declared = DeclareClass<T, {}>({{{}}});\n", m_Code, m_IsValue, fields);
    }

    const Declared& m_Declared;
    TypeSpeller& m_Speller;
    std::vector<std::string>& m_Errors;
    // Members are initialized in the order of their declaration: m_Type must stay above
    // m_IsCounted and m_IsValue, which are computed from it.
    const CXType m_Type;
    const std::vector<CXCursor> m_Children;
    const bool m_IsCounted;
    const bool m_IsValue;

    std::string m_Code;
    int m_Functions = 0;
    std::map<std::string, std::vector<std::string>> m_Lists;
    std::string m_LetGo;
    std::string m_AfterRead;
};

// Scripts see the name from ScriptName, while the value is taken through the C++ name. The cast to
// int64_t brings enumerators of different underlying types to one.
std::string WriteEnumeration(const Declared& declared) {
    std::string enumerators;
    for (CXCursor child : ChildrenOf(declared.cursor))
        if (child.kind == CXCursor_EnumConstantDecl)
            enumerators += fmt::format("\n    {{\"{}\", (int64_t)T::{}}},", ScriptName(child), NameOf(child));
    return fmt::format("{}const bool declared = DeclareEnum<T>(\"{}\", \"{}\", {}, {});\n",
                       enumerators.empty() ? "" : fmt::format("const Enumerator all[] = {{{}}};\n", enumerators),
                       ScriptName(declared.cursor), declared.scriptPath, declared.isHidden,
                       enumerators.empty() ? "{}" : "all");
}

} // namespace

std::string ScriptName(CXCursor cursor) {
    return MarkOf(cursor, "name").value_or(NameOf(cursor));
}

std::string WriteTable(const Declared& declared, TypeSpeller& speller, std::vector<std::string>& errors) {
    speller.Require(declared.cursor);
    std::string scope = "Of_" + QualifiedName(declared.cursor);
    // Engine::Node becomes Of_Engine__Node, one underscore for each colon. A namespace per type
    // lets each table use the names T, f0 and declared again.
    std::ranges::replace(scope, ':', '_');
    const bool isClass = IsRecord(declared.cursor);
    // The elaborated form still finds a type whose name a function or a field hides.
    return fmt::format("\nnamespace {} {{\nusing T = {} ::{};\n{}}}\n", scope, isClass ? "struct" : "enum",
                       QualifiedName(declared.cursor),
                       isClass ? ClassTable(declared, speller, errors).Write() : WriteEnumeration(declared));
}

} // namespace Reflector
