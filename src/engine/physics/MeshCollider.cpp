/*
 * Gives a mesh collider its triangles and lets colliders of the same mesh share one search tree.
 * Colliders own the tree, while the map holds only weak pointers, so a tree goes when its last
 * user does. Place finds or builds it when it is first needed.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/CollisionShape.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Frame.h"

#include <map>

namespace Engine {
namespace {

/// By the mesh's id and version.
EngineStatic<std::map<std::pair<int, uint64_t>, std::weak_ptr<TriangleTree>>> s_Trees;

std::shared_ptr<TriangleTree> TreeOf(const Mesh& mesh) {
    const std::pair<int, uint64_t> key(mesh.instanceId(), mesh.version());
    if (std::shared_ptr<TriangleTree> shared = (*s_Trees)[key].lock()) return shared;
    // The lookup above entered an empty pointer for a new key; this removes it along with those of
    // trees that are gone.
    std::erase_if(*s_Trees, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<TriangleTree> tree = CollisionShape::BuildTree(mesh.vertices(), mesh.triangles());
    (*s_Trees)[key] = tree;
    return tree;
}

} // namespace

void MeshCollider::set_sharedMesh(const Ref<Mesh>& mesh) {
    m_Mesh = mesh;
    // Place fetches a tree only while there is none, so the old one must go before Reshape.
    m_Tree.reset();
    Reshape();
}

void MeshCollider::Place(std::unique_ptr<CollisionShape>& slot) const {
    if (!m_Tree && m_Mesh) m_Tree = TreeOf(*m_Mesh);
    CollisionShape::Place(slot, m_Tree, ownTransform().localToWorldMatrix());
}

void MeshCollider::ReleaseResources() {
    Collider::ReleaseResources();
    m_Tree.reset();
}

} // namespace Engine
