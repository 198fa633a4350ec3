#pragma once

#include <string>
#include <string_view>

namespace Testing {

/// A new, empty folder that is deleted with its content when this goes.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& path() const { return m_Path; }
    /// The path of `name` inside the folder.
    std::string operator/(std::string_view name) const { return m_Path + "/" + std::string(name); }

private:
    std::string m_Path;
};

} // namespace Testing
