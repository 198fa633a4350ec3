#pragma once

#include <algorithm>
#include <string_view>

/// The parts of an asset's name or path.
namespace Engine::AssetName {

/// "a/b/Hero.prefab" gives "Hero.prefab".
inline std::string_view OfPath(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

/// "game.main.bytes" gives "game.main".
inline std::string_view Stem(std::string_view name) {
    return name.substr(0, name.rfind('.'));
}

/// "game.main.bytes" gives ".bytes"; empty for a name without a dot.
inline std::string_view Extension(std::string_view name) {
    return name.substr(Stem(name).size());
}

/// Only ASCII letters have a case in asset names.
inline char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool Same(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Fold, Fold);
}

/// Whether it is a glTF file, which the packer splits into several assets.
inline bool IsModel(std::string_view name) {
    return Same(Extension(name), ".gltf") || Same(Extension(name), ".glb");
}

} // namespace Engine::AssetName
