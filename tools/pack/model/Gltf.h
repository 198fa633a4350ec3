#pragma once

// A parsed glTF file with checked access to its data, and the way from its conventions to the engine's.

#include "engine/base/Error.h"
#include "engine/base/Matrix4x4.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector4.h"
#include "tools/pack/model/ModelImport.h"

#include <tiny_gltf.h>

namespace Pack {

/// glTF is right-handed and the engine left-handed. Mirroring x keeps a model upright and facing +z.
inline Engine::Vector4 MirrorVector(const Engine::Vector4& v) {
    return {0 - v.x, v.y, v.z, v.w};
}
inline Engine::Vector4 MirrorRotation(const Engine::Vector4& q) {
    return {q.x, 0 - q.y, 0 - q.z, q.w};
}
/// From 16 numbers, column by column.
Engine::Matrix4x4 MirrorMatrix(std::span<const double> numbers);

inline Engine::Vector3 Xyz(const Engine::Vector4& v) {
    return {v.x, v.y, v.z};
}

/// glTF's colours are linear; the engine works with them as they are shown.
float ToDisplayColor(double linear);

/// How a material maps its base colour's picture: by which coordinates, and moved, turned and scaled how.
struct TextureTransform {
    int texCoord = 0;
    Engine::Vector2 offset{0, 0};
    float rotation = 0;
    Engine::Vector2 scale{1, 1};

    /// In glTF's coordinates, whose rows count from the top.
    Engine::Vector2 Apply(const Engine::Vector2& uv) const;
};

/// The item that an index in the file names.
template <class T> const T& ItemOf(const std::vector<T>& items, int index, const char* what) {
    if (index < 0 || index >= std::ssize(items)) Engine::Fail("there is no {} {}", what, index);
    return items[index];
}

/// Hands out names that are safe in paths and differ from each other in more than case.
class UniqueNames {
public:
    std::string Take(const std::string& wanted, const std::string& fallback);

private:
    std::set<std::string> m_Taken;
};

class Gltf {
public:
    explicit Gltf(const ModelFile& file);

    /// An accessor's numbers, `width` to an item, with normalised integers scaled.
    struct Numbers {
        std::vector<double> values;
        size_t width = 1;
    };
    Numbers ReadNumbers(int accessor) const;
    /// Missing components are 0, and a missing fourth one is `w`.
    std::vector<Engine::Vector4> ReadVectors(int accessor, float w = 0) const;
    /// Of a material's base colour; -1 stands for the default material.
    TextureTransform BaseColorTransform(int material) const;
    Engine::ByteView ViewBytes(int bufferView) const;

    /// "<model>_<name><extension>", unlike any name given before.
    std::string NamePiece(const std::string& name, const std::string& fallback, const std::string& extension);

    const ModelFile& file;
    tinygltf::Model model;
    /// The assets made so far.
    std::vector<SourceAsset> pieces;
    /// What is left out of the import, each with its JSON path.
    std::vector<std::string> warnings;

private:
    void ApplySparse(const tinygltf::Accessor& accessor, Numbers& numbers) const;

    std::map<std::string, UniqueNames> m_NamesByExtension;
};

} // namespace Pack
