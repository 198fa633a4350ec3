// rudar-reflect --root DIR --output STEM --files N HEADER...
// Reads the headers and writes their type tables into STEM_0.cpp ... STEM_<N-1>.cpp, and what it read into STEM.d.

#include "ClassTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Reflector {
namespace {

struct Options {
    std::string root;
    std::string output;
    size_t files = 1;
    std::set<std::string> headers;
};

// An option without its value makes at() throw, and a count that is no number makes stoul throw;
// main reports both. Whatever is no option is taken as a header, and the set drops duplicates and
// sorts them, so their order on the command line does not matter.
Options ReadOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--root")
            options.root = arguments.at(++index);
        else if (argument == "--output")
            options.output = arguments.at(++index);
        else if (argument == "--files")
            options.files = std::stoul(arguments.at(++index));
        else
            options.headers.insert(argument);
    }
    // FileFor divides by the number of files, so zero must be refused here.
    if (options.root.empty() || options.output.empty() || options.files == 0)
        throw std::runtime_error("usage: rudar-reflect --root DIR --output STEM --files N HEADER...");
    return options;
}

// Parses all headers as one unit, through a source that exists only in memory and includes each of
// them. The cursors found later point into this unit and are valid only as long as it is.
CXTranslationUnit Parse(const Options& options) {
    std::string source;
    for (const std::string& header : options.headers) source += fmt::format("#include \"{}\"\n", header);
    CXUnsavedFile file{"headers.cpp", source.data(), source.size()};
    const std::string sources = "-I" + options.root + "/src";
    const std::string root = "-I" + options.root;
    // libclang needs its resource directory to find the compiler's built-in headers. The two
    // include paths match the two forms of path that TypeSpeller::Require records.
    const char* flags[] = {"-std=c++20",    "-w",         "-DRUDAR_REFLECTING", "-resource-dir",
                           CLANG_RESOURCES, root.c_str(), sources.c_str()};
    CXTranslationUnit unit = clang_parseTranslationUnit(clang_createIndex(0, 0), file.Filename, flags, std::size(flags),
                                                        &file, 1, CXTranslationUnit_SkipFunctionBodies);
    if (!unit) throw std::runtime_error("libclang could not read the headers");

    std::string problems;
    // Collects all errors before throwing. After an error the declarations may be missing or have
    // wrong types, so no tables are made from them.
    for (unsigned index = 0; index < clang_getNumDiagnostics(unit); ++index) {
        const CXDiagnostic diagnostic = clang_getDiagnostic(unit, index);
        if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error)
            problems += Text(clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions())) + "\n";
    }
    if (!problems.empty()) throw std::runtime_error(problems);
    return unit;
}

/// Finds the classes and enumerations that the given headers define.
class Finder {
public:
    explicit Finder(const std::set<std::string>& headers) : m_Headers(headers) {}

    // Looks only at declarations from the given headers, not at those they include. Operators wait
    // until all classes are found, because an operand's class may come later in the unit. The
    // result is moved out, so a Finder serves for one call.
    std::vector<Declared> Find(CXTranslationUnit unit) {
        for (CXCursor child : ChildrenOf(clang_getTranslationUnitCursor(unit)))
            if (m_Headers.contains(FileOf(child))) Visit(child);
        for (CXCursor function : m_Operators) GiveToItsOperand(function);
        return std::move(m_Found);
    }

private:
    void Visit(CXCursor cursor) {
        if (cursor.kind == CXCursor_FunctionDecl && NameOf(cursor).starts_with("operator"))
            m_Operators.push_back(cursor);
        // Specialisations that a header adds to namespace std are not described.
        if (IsUnnamed(cursor) || (cursor.kind == CXCursor_Namespace && NameOf(cursor) == "std")) return;
        if (cursor.kind != CXCursor_Namespace) {
            // Returning here also skips whatever is nested inside, such as the classes within a
            // class template.
            if (!IsDescribed(cursor)) return;
            m_Found.push_back({cursor, ScriptPath(cursor), IsHidden(cursor), {}});
        }
        for (CXCursor child : ChildrenOf(cursor)) Visit(child);
    }

    static bool IsDescribed(CXCursor cursor) {
        if ((!IsRecord(cursor) && cursor.kind != CXCursor_EnumDecl) || !clang_isCursorDefinition(cursor)) return false;
        const CXType type = Canonical(clang_getCursorType(cursor));
        // Drops explicit specialisations: the type of `template<> struct Box<int>` is spelled with
        // a '<'.
        const bool isPlain = Text(clang_getTypeSpelling(type)).find('<') == std::string::npos;
        return isPlain && !DerivesFrom(type, "testing::Test");
    }

    static std::string ScriptPath(CXCursor cursor) {
        const CXCursor scope = clang_getCursorSemanticParent(cursor);
        return (clang_isDeclaration(scope.kind) ? ScriptPath(scope) + "." : "") + ScriptName(cursor);
    }

    // Being hidden passes down: a public class inside a private one, or in a namespace called
    // Detail, is hidden too. The climb ends at the translation unit.
    static bool IsHidden(CXCursor cursor) {
        if (!clang_isDeclaration(cursor.kind)) return false;
        return !IsPublic(cursor) || MarkOf(cursor, "host_only") || NameOf(cursor) == "Detail" ||
               QualifiedName(cursor) == "Engine::Reflect" || IsHidden(clang_getCursorSemanticParent(cursor));
    }

    // The first operand whose class was found gets the operator, and no other does. For
    // `operator*(float, const Vec&)` the float has no body to match, so it goes to Vec;
    // `operator==(const A&, const B&)` goes to A.
    void GiveToItsOperand(CXCursor function) {
        for (int index = 0; index < clang_Cursor_getNumArguments(function); ++index) {
            const CXType operand =
                clang_getNonReferenceType(clang_getCursorType(clang_Cursor_getArgument(function, index)));
            const CXCursor body = BodyOf(Canonical(operand));
            const auto owner = std::ranges::find_if(
                m_Found, [&](const Declared& declared) { return clang_equalCursors(declared.cursor, body); });
            if (owner != m_Found.end()) return owner->operators.push_back(function);
        }
    }

    // Only a reference, so the set must outlive the Finder.
    const std::set<std::string>& m_Headers;
    std::vector<Declared> m_Found;
    std::vector<CXCursor> m_Operators;
};

/// An unchanged file keeps its date, so that it is not compiled again.
void WriteIfChanged(const std::string& path, const std::string& text) {
    std::ifstream existing(path);
    std::ostringstream old;
    old << existing.rdbuf();
    if (existing && old.str() == text) return;
    // The flush makes a failed write show in the stream's state while it can still be tested; the
    // destructor would hide it.
    if (!(std::ofstream(path) << text << std::flush)) throw std::runtime_error("cannot write " + path);
}

// Writes a make rule such as "out_0.cpp: /p/src/A.h /p/src/B.h". Headers outside the root are left
// out, and a space in a path is escaped because it would otherwise split the path in two.
void WriteDependencies(const Options& options, CXTranslationUnit unit) {
    std::set<std::string> files;
    clang_getInclusions(
        unit,
        [](CXFile file, CXSourceLocation*, unsigned, CXClientData all) {
            static_cast<std::set<std::string>*>(all)->insert(Text(clang_getFileName(file)));
        },
        &files);
    const auto escaped = [](std::string_view path) {
        std::string text;
        for (char character : path) text += character == ' ' ? "\\ " : std::string(1, character);
        return text;
    };
    std::string rule = escaped(options.output + "_0.cpp") + ":";
    for (const std::string& file : files)
        if (file.starts_with(options.root + "/")) rule += " " + escaped(file);
    WriteIfChanged(options.output + ".d", rule + "\n");
}

/// Goes by the header's name alone, so that a header stays in its file while others come and go.
size_t FileFor(const Declared& declared, size_t files) {
    // "/p/src/engine/A.h" is hashed as "/A.h", so headers with the same name in different
    // directories share a file.
    const std::string header = FileOf(declared.cursor);
    return std::hash<std::string>()(header.substr(header.rfind('/'))) % files;
}

void Run(const Options& options) {
    CXTranslationUnit unit = Parse(options);
    const std::vector<Declared> found = Finder(options.headers).Find(unit);

    std::vector<std::string> errors;
    std::vector<std::string> sources;
    for (size_t file = 0; file < options.files; ++file) {
        // Each output has its own speller, so it includes just the headers that its own tables
        // need.
        TypeSpeller speller(options.root);
        std::string tables;
        for (const Declared& declared : found)
            if (FileFor(declared, options.files) == file) tables += WriteTable(declared, speller, errors);

        // The includes are put together after the tables, because WriteTable is what fills the
        // speller's headers.
        std::string source = "// Written by rudar-reflect.\n#include \"engine/reflect/Tables.h\"\n";
        for (const std::string& header : speller.headers()) source += fmt::format("#include \"{}\"\n", header);
        sources.push_back(
            fmt::format("{}\nnamespace {{\nusing namespace ::Engine::Reflect::Tables;\n{}}}\n", source, tables));
    }
    // Thrown before anything is written, so a failed run leaves the earlier output as it was and
    // reports the errors of all files together.
    if (!errors.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));

    // A file that received no tables is still written, so the set of outputs depends on --files
    // alone.
    for (size_t file = 0; file < sources.size(); ++file)
        WriteIfChanged(fmt::format("{}_{}.cpp", options.output, file), sources[file]);
    WriteDependencies(options, unit);
}

} // namespace
} // namespace Reflector

int main(int count, char** arguments) {
    try {
        // Skips the program's own name. Failures in reading, parsing, binding or writing arrive
        // here as exceptions and become exit code 1, which stops a build.
        Reflector::Run(Reflector::ReadOptions({arguments + 1, arguments + count}));
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
