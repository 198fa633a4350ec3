#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Holds the mesh that the MeshRenderer on its object draws.
class MeshFilter : public Component {
public:
    STORED Ref<Mesh> sharedMesh;
};

} // namespace Engine
