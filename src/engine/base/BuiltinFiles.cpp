/*
 * Finds a built-in file by comparing its exact path with each entry in turn.
 */
#include "engine/base/BuiltinFiles.h"

namespace Engine {

std::optional<std::string_view> BuiltinFiles::Find(std::string_view path) {
    for (const Entry& entry : All())
        if (entry.path == path) return entry.bytes;
    return std::nullopt;
}

} // namespace Engine
