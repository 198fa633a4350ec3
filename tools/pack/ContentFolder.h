#pragma once

#include "engine/base/Bytes.h"

#include <string>

namespace Pack {

/// Whether a path fits a pattern in which "*" stands for any part of one name and "**" for anything at all.
bool MatchesPattern(std::string_view path, std::string_view pattern);

/// The source files, by path below the content folder. The client's own files appear as "builtin:PATH", so that a game
/// can pack the built-in shaders with its own.
class ContentFolder {
public:
    explicit ContentFolder(std::string root);

    /// In sorted order. Built-in files only match a pattern that begins with "builtin:", and hidden files none.
    std::vector<std::string> Match(std::string_view pattern) const;
    bool Contains(const std::string& path) const;
    Engine::Bytes Read(const std::string& path) const;
    std::string PathOnDisk(std::string_view path) const;

private:
    std::string m_Root;
    std::vector<std::string> m_Paths;
};

} // namespace Pack
