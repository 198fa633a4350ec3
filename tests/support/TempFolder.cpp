/*
 * Creates a uniquely named folder under the system's temporary directory, and removes it on
 * destruction.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace Testing {

TempFolder::TempFolder() : m_Path(std::filesystem::temp_directory_path() / "rudar-test-XXXXXX") {
    // mkdtemp replaces the six X's in place, so m_Path then holds the real name.
    if (!mkdtemp(m_Path.data())) throw std::system_error(errno, std::generic_category(), m_Path);
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace Testing
