#pragma once

#include "engine/base/Markers.h"

#include <filesystem>
#include <optional>
#include <string>

/// The note in the storage root that tells the starter to run a patched library. The starter compiles this class too,
/// so it uses nothing else of the client; and a patch writes it for an older starter, so its format cannot change.
struct HOST_ONLY PatchRecord {
    static constexpr const char* kLibraryName = "libnatbin.so";

    /// Of the built-in library that the patch was installed over.
    std::string build;
    std::filesystem::path library;

    static std::filesystem::path PathIn(const std::filesystem::path& storage);
    /// None when there is no whole record.
    static std::optional<PatchRecord> Read(const std::filesystem::path& storage);
    /// Names the library from the storage root, so that the root can be moved or copied.
    std::string ToText(const std::filesystem::path& storage) const;

    /// The build id that the linker gave a library, in hexadecimal; empty when the file has none.
    static std::string BuildOf(const std::filesystem::path& library);
};
