#pragma once

#include "engine/base/Markers.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// The files of the project's content/ folder, which the build puts inside the library.
class HOST_ONLY BuiltinFiles {
public:
    struct Entry {
        std::string_view path; ///< below content/, such as "layers.json"
        std::string_view bytes;
    };

    static const std::vector<Entry>& All();
    static std::optional<std::string_view> Find(std::string_view path);
};

} // namespace Engine
