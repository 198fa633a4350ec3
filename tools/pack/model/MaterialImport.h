#pragma once

#include "tools/pack/model/Gltf.h"

namespace Pack {

/// Adds a model's materials and their pictures to its pieces, each when it is first used.
class MaterialImport {
public:
    explicit MaterialImport(Gltf& gltf) : m_Gltf(gltf) {}

    /// The asset reference for a glTF material, or for -1, the default one.
    std::string ReferenceTo(int material);

private:
    std::string Import(int material);
    std::string ShaderOf(const tinygltf::Material& material) const;
    std::string ReferenceToPicture(int texture);
    Engine::Json OptionsOfSampler(int sampler) const;

    Gltf& m_Gltf;
    std::map<int, std::string> m_Materials;
    /// By image and sampler.
    std::map<std::pair<int, int>, std::string> m_Pictures;
};

} // namespace Pack
