#pragma once

#include <cstdlib>
#include <filesystem>

namespace Engine {

/// The storage root unless the command line names one. Inline, because the starter needs it before the library loads.
inline std::filesystem::path DefaultStorage() {
    namespace fs = std::filesystem;
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder) return fs::path(folder) / "rudar";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/rudar";
    return fs::current_path() / "rudar";
}

} // namespace Engine
