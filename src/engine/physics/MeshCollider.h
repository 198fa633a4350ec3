#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class Mesh;
class TriangleTree;

/// The triangles of a mesh as a surface without an inside. Colliders of one mesh share one search tree.
class MeshCollider final : public Collider {
public:
    /// The collider keeps the triangles that it first found in the mesh; set the mesh again after changing them.
    STORED Ref<Mesh> sharedMesh() const { return m_Mesh; }
    void set_sharedMesh(const Ref<Mesh>& mesh);

private:
    void Place(std::unique_ptr<CollisionShape>& slot) const override;
    void ReleaseResources() override;

    Ref<Mesh> m_Mesh;
    mutable std::shared_ptr<TriangleTree> m_Tree;
};

} // namespace Engine
