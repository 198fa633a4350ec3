// The starter: loads the client's library from its own folder and hands over to it.

#include "launcher/Entry.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "rudar: cannot find its own folder: %s\n", error.message().c_str());
        return 1;
    }

    // Never unloaded: the library's statics are released when the process exits.
    void* library = dlopen((program.parent_path() / "libnatbin.so").c_str(), RTLD_NOW);
    void* entry = library ? dlsym(library, "RudarMain") : nullptr;
    if (!entry) {
        std::fprintf(stderr, "rudar: %s\n", dlerror());
        return 1;
    }
    return reinterpret_cast<decltype(&RudarMain)>(entry)(argc, argv);
}
