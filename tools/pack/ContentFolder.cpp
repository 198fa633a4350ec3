#include "tools/pack/ContentFolder.h"

#include "engine/base/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/AssetStore.h"

namespace Pack {

using namespace Engine;

namespace {

bool IsBuiltin(std::string_view path) {
    return path.starts_with(AssetStore::kBuiltinPrefix);
}

} // namespace

bool MatchesPattern(std::string_view path, std::string_view pattern) {
    const size_t star = std::min(pattern.find('*'), pattern.size());
    if (!path.starts_with(pattern.substr(0, star))) return false;
    path.remove_prefix(star);
    pattern.remove_prefix(star);
    if (pattern.empty()) return path.empty();

    // "a/**/b" also stands for "a/b".
    if (pattern.starts_with("**/") && MatchesPattern(path, pattern.substr(3))) return true;
    const bool crossesFolders = pattern.starts_with("**");
    const size_t longest = crossesFolders ? path.size() : std::min(path.find('/'), path.size());
    for (size_t taken = 0; taken <= longest; ++taken)
        if (MatchesPattern(path.substr(taken), pattern.substr(crossesFolders ? 2 : 1))) return true;
    return false;
}

ContentFolder::ContentFolder(std::string root) : m_Root(std::move(root)), m_Paths(Files::List(m_Root)) {
    std::erase_if(m_Paths,
                  [](const std::string& path) { return path.starts_with('.') || path.find("/.") != path.npos; });
    for (const BuiltinFiles::Entry& file : BuiltinFiles::All())
        m_Paths.push_back(fmt::format("{}{}", AssetStore::kBuiltinPrefix, file.path));
    std::ranges::sort(m_Paths);
}

std::vector<std::string> ContentFolder::Match(std::string_view pattern) const {
    std::vector<std::string> paths;
    for (const std::string& path : m_Paths)
        if (IsBuiltin(path) == IsBuiltin(pattern) && MatchesPattern(path, pattern)) paths.push_back(path);
    return paths;
}

bool ContentFolder::Contains(const std::string& path) const {
    return std::ranges::binary_search(m_Paths, path);
}

Bytes ContentFolder::Read(const std::string& path) const {
    if (!IsBuiltin(path)) return Files::ReadBytes(PathOnDisk(path));
    return ToBytes(BuiltinFiles::Find(std::string_view(path).substr(AssetStore::kBuiltinPrefix.size())).value());
}

std::string ContentFolder::PathOnDisk(std::string_view path) const {
    return Paths::Join(m_Root, path);
}

} // namespace Pack
