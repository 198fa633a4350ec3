// The starter: loads the client's library, the patched one or else the one in its own folder, and hands over to it.

#include "engine/base/DefaultStorage.h"
#include "launcher/Entry.h"
#include "launcher/update/PatchRecord.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Entry = decltype(&RudarMain);

/// The one option that the starter needs. The library reports what is wrong with the arguments.
fs::path StorageRoot(int argc, char** argv) {
    constexpr std::string_view kJoined = "--storage=";
    for (int index = 1; index < argc; ++index) {
        const std::string_view word = argv[index];
        if (word == "--storage" && index + 1 < argc) return argv[index + 1];
        if (word.starts_with(kJoined)) return word.substr(kJoined.size());
    }
    return Engine::DefaultStorage();
}

/// Null, with the reason printed, when it fails. A library that runs is never unloaded: its statics are released when
/// the process exits.
Entry Load(const fs::path& path) {
    void* library = dlopen(fs::absolute(path).c_str(), RTLD_NOW);
    void* entry = library ? dlsym(library, "RudarMain") : nullptr;
    if (!entry) std::fprintf(stderr, "rudar: %s\n", dlerror());
    if (!entry && library) dlclose(library);
    return reinterpret_cast<Entry>(entry);
}

/// Null when the built-in library is to run.
Entry LoadPatch(const fs::path& storage, const fs::path& builtIn) {
    const std::optional<PatchRecord> patch = PatchRecord::Read(storage);
    if (!patch) return nullptr;
    if (patch->build != PatchRecord::BuildOf(builtIn)) {
        std::fputs("rudar: ignoring a code patch that was installed over another build\n", stderr);
        return nullptr;
    }
    const Entry entry = Load(patch->library);
    if (!entry) std::fputs("rudar: the code patch failed to load; running the built-in library\n", stderr);
    return entry;
}

} // namespace

int main(int argc, char** argv) {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "rudar: cannot find its own folder: %s\n", error.message().c_str());
        return 1;
    }

    const fs::path builtIn = program.parent_path() / PatchRecord::kLibraryName;
    Entry entry = LoadPatch(StorageRoot(argc, argv), builtIn);
    if (!entry) entry = Load(builtIn);
    return entry ? entry(argc, argv) : 1;
}
