/*
 * Turns C++ values into Lua source text. The overload for Any tests the held type step by step and
 * passes boxed values to ValueText, which picks the form from the reflected type and calls back
 * into the typed overloads. Both fail on a type without a form instead of writing something the
 * scripts would misread.
 */
#include "diagnostics/tools/nodes/NodeDataFormat.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/reflect/TypeOf.h"

using namespace Engine;

namespace {

using Reflect::Kind;

// Narrowing to float first drops the digits that only a double carries, so 0.1 gives the short
// text of a float.
std::string NumberText(double value) {
    return ToText(float(value));
}

} // namespace

void NodeDataFormat::StringAppend(std::string& builder, const std::string& text, int tf) {
    // A negative depth counts as zero; cast directly to size_t it would ask for an enormous run of
    // tabs.
    builder.append(size_t(std::max(tf, 0)), '\t');
    (builder += text) += kLineEnd;
}

std::string NodeDataFormat::stringFormat(const std::string& value) {
    if (value.empty()) return "''";
    // A designer's text must neither end the literal nor change what the scripts run.
    std::string literal = "\"";
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test for
        // control characters; as unsigned they are copied unchanged. Control bytes get three
        // digits because Lua reads up to three: byte 1 before the text "2" becomes \0012, while
        // \12 would be a line feed.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            (literal += '\\') += c;
        else if (c == '\n')
            literal += "\\n";
        else if (c == '\r')
            literal += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            literal += Format("\\{0:D3}", int(byte));
        else
            literal += c;
    }
    return literal + "\"";
}

std::string NodeDataFormat::stringFormat(int value) {
    return ToText(value);
}

std::string NodeDataFormat::stringFormat(bool value) {
    return value ? "true" : "false";
}

std::string NodeDataFormat::stringFormat(const Vector3& value) {
    return "{" + ToText(value.x) + "," + ToText(value.y) + "," + ToText(value.z) + "}";
}

std::string NodeDataFormat::stringFormat(const Vector2& value) {
    return "{" + ToText(value.x) + "," + ToText(value.y) + "}";
}

std::string NodeDataFormat::stringFormat(const Any& value) {
    if (value.IsNil()) return "nil";
    if (const bool* flag = value.If<bool>()) return stringFormat(*flag);
    if (const int64_t* number = value.If<int64_t>()) return ToText(*number);
    if (const double* number = value.If<double>()) return NumberText(*number);
    if (const std::string* text = value.If<std::string>()) return stringFormat(*text);
    if (const Ref<Boxed> box = value.As<Boxed>()) return ValueText(box->type(), box->get());
    Fail("NodeDataFormat.stringFormat: an object has no Lua form");
}

std::string NodeDataFormat::ValueText(const Type& type, const void* value) {
    switch (type.kind) {
    case Kind::String: return stringFormat(*static_cast<const std::string*>(value));
    case Kind::Bool: return stringFormat(*static_cast<const bool*>(value));
    case Kind::Integer:
    case Kind::Enum: return ToText(type.ReadInteger(value));
    case Kind::Float: return ToText(*static_cast<const float*>(value));
    case Kind::Double: return ToText(*static_cast<const double*>(value));
    default: break;
    }
    // Structs are recognised by the address of their type descriptor, so another struct with the
    // same fields still fails.
    if (&type == &Reflect::ClassOf<Vector3>()) return stringFormat(*static_cast<const Vector3*>(value));
    if (&type == &Reflect::ClassOf<Vector2>()) return stringFormat(*static_cast<const Vector2*>(value));
    Fail("NodeDataFormat: a {} has no Lua form", type.DisplayName());
}
