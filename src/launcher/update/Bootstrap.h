#pragma once

#include "engine/base/Markers.h"

#include <string>

/// The library's side of the starter, which chooses the code library at each start. They meet in the PatchRecord.
class Bootstrap {
public:
    /// The processor's name, as the content server spells it in the names of patches.
    SCRIPT_METHOD static std::string get_arch_abi();
    /// Has the starter load the code library from that folder from the next start on. Gives why it cannot, or "".
    /// The starter has no application package to redirect, so `apkPath` must be empty.
    static std::string use_data_dir(const std::string& dataPath, const std::string& apkPath);

    /// Whether a folder has been accepted, over whichever build of the application.
    HOST_ONLY static bool HasDataDir();
    /// Returns to the built-in library from the next start on.
    HOST_ONLY static void ForgetDataDir();
};
