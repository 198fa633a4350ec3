#include "tests/support/Places.h"

namespace Testing {

std::filesystem::path BinaryFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path SourceFolder() {
    // The presets build into build/<preset>/bin.
    return BinaryFolder().parent_path().parent_path().parent_path();
}

} // namespace Testing
