#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/reflect/Any.h"

#include <string>

/// The text of the exported behaviour trees: lines indented by tabs, and values as Lua source.
class NodeDataFormat {
public:
    static constexpr const char* kLineEnd = "\n";

    /// Appends `tf` tabs, the text and a line end.
    static void StringAppend(INOUT std::string& builder, const std::string& text, int tf);

    /// A Lua string literal in double quotes, with the characters that would end or change it escaped; "''" when
    /// empty.
    static std::string stringFormat(const std::string& value);
    static std::string stringFormat(int value);
    static std::string stringFormat(bool value);
    /// "{x,y,z}".
    static std::string stringFormat(const Engine::Vector3& value);
    static std::string stringFormat(const Engine::Vector2& value);
    /// Any of the above, and floats in the engine's default text (7 significant digits); nil as "nil".
    static std::string stringFormat(const Engine::Any& value);

    /// A stored member's value, chosen by its type. Fails for a type that has no Lua form here.
    HOST_ONLY static std::string ValueText(const Engine::Type& type, const void* value);
};
