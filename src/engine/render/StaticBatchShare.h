#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

/// One renderer's part of a static batch, and what was true of the renderer when it was baked in.
struct HOST_ONLY StaticBatchShare {
    /// In world space, with the lightmap's scale and offset applied.
    std::shared_ptr<Geometry> geometry;
    /// One for each sub-mesh.
    std::vector<Mesh::SubMesh> runs;

    WeakRef<Mesh> mesh;
    uint32_t meshVersion = 0;
    Matrix4x4 localToWorld;
    Vector4 lightmapScaleOffset;
};

} // namespace Engine
