#pragma once

// Writes the table of one class or enumeration.

#include "TypeSpeller.h"

namespace Reflector {

/// A class or enumeration found in the headers.
struct Declared {
    CXCursor cursor;
    std::string scriptPath;          ///< "BigWorld.GMEntity"
    bool isHidden;                   ///< scripts cannot name it, so only what content and destruction need is described
    std::vector<CXCursor> operators; ///< those declared outside the class
};

std::string ScriptName(CXCursor cursor);

/// The table's source text. Members that cannot be bound are added to `errors`.
std::string WriteTable(const Declared& declared, TypeSpeller& speller, std::vector<std::string>& errors);

} // namespace Reflector
