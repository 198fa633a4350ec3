#pragma once

#include "engine/scene/Routine.h"

#include <string>

/// The runtime code patch: a newer "libnatbin.so" that arrives with the content and runs from the next start on.
/// Nothing is unpacked that the publisher has not signed.
class STATICS_OF(UpdateUtility) CodePatch {
public:
    /// What the names of all devices' patch archives share.
    HOST_ONLY static constexpr const char* kArchiveStem = "00000000000000000000000000000002";
    /// This device's archive, below the content root.
    HOST_ONLY static std::string ArchiveName();

    /// Installs the downloaded patch and restarts. True when the start must stop, because that failed half-way; an
    /// archive that is not authentic is only logged, and the start goes on.
    static bool InitNativeCode();
    /// Holds the installed patch against XAssetsFiles::s_nativeCodeMd5, and starts the repair when it is damaged.
    static void CheckNativeCode();
    /// The repair: shows the message, and at the press installs the patch anew.
    static Engine::Routine ResetNativeCode(std::string msg);

    /// For a client on a managed runtime: writes the downloaded assemblies to the private folder, and restarts.
    static void InitDll();
};
