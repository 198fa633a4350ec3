/*
 * Turns the height grid of a terrain into triangles to collide with. The tree is built from the
 * data by the first placement that finds none, and later placements share it until other data is
 * set or the resources are released.
 */
#include "engine/terrain/TerrainCollider.h"

#include "engine/physics/CollisionShape.h"
#include "engine/terrain/TerrainData.h"

namespace Engine {
namespace {

std::shared_ptr<TriangleTree> TreeOf(const TerrainData& data) {
    const int side = data.resolution();
    std::vector<Vector3> points;
    std::vector<int> indices;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            points.push_back(data.PointOf(column, row));
            if (row + 1 == side || column + 1 == side) continue;
            // With 3 samples a side, the first cell gives the triangles 0, 3, 4 and 0, 4, 1.
            for (int corner : TerrainData::kCellTriangles)
                indices.push_back((row + corner / 2) * side + column + corner % 2);
        }
    }
    return CollisionShape::BuildTree(points, indices);
}

} // namespace

void TerrainCollider::set_terrainData(const Ref<TerrainData>& data) {
    m_Data = data;
    // Place builds a tree only when there is none, so the old one must go before reshaping.
    m_Tree.reset();
    Reshape();
}

void TerrainCollider::Place(std::unique_ptr<CollisionShape>& slot) const {
    if (!m_Tree && m_Data) m_Tree = TreeOf(*m_Data);
    CollisionShape::Place(slot, m_Tree, transform()->localToWorldMatrix());
}

void TerrainCollider::ReleaseResources() {
    Collider::ReleaseResources();
    m_Tree.reset();
}

} // namespace Engine
