#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// The two folder roots of the process, and the folders below them. Paths are absolute and end without "/".
class Folders {
public:
    /// Call before anything reads a folder, and while no other thread runs. Creates nothing.
    HOST_ONLY static void SetRoots(const std::string& data, const std::string& storage);

    /// The packaged, read-only data folder; by default "data" beside the executable.
    static std::string data();
    /// The root of all that the process writes; by default "rudar" in the user's data folder.
    static std::string storage();
    /// The application's folder for downloads and logs, created when asked for.
    static std::string persistent();
    /// For files that may be lost between runs, created when asked for.
    static std::string temporaryCache();
    /// Where a phone's absolute path, such as "/sdcard/DCIM", lies below the storage root. A final "/" is kept.
    static std::string DevicePath(const std::string& path);
    /// The folder of the running executable.
    static std::string executable();
};

} // namespace Engine
