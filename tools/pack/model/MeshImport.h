#pragma once

#include "tools/pack/model/Gltf.h"

namespace Pack {

struct ImportedMesh {
    /// Empty for a mesh without triangles.
    std::string assetName;
    /// The glTF material of each sub-mesh; -1 for the default one.
    std::vector<int> materials;
};

/// Adds a mesh to the model's pieces, with one sub-mesh for each primitive of triangles. `skin` may be -1.
ImportedMesh ImportMesh(Gltf& gltf, int mesh, int skin);

} // namespace Pack
