#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class Material;
class Mesh;
class Texture2D;

/// Many copies of one tree, bush or tuft, standing on a terrain.
struct TerrainFoliage {
    Ref<Mesh> mesh;
    Ref<Material> material;
    float scale = 1;
    /// The x and z of each copy, in the terrain's space.
    std::vector<Vector2> positions;
};

/// A square grid of heights that reaches from the origin to `size`, and what grows on it: the asset of a ".terrain"
/// file. Its shape does not change once it is made.
class TerrainData final : public Object {
public:
    static constexpr int kMostSamplesPerSide = 1025;

    /// Flat, and 100 units wide.
    TerrainData() = default;
    /// `heights` are fractions of `size.y`, row by row from z = 0. Throws unless they make a square of at least 2 by 2.
    TerrainData(const Vector3& size, std::vector<float> heights);

    STORED std::vector<TerrainFoliage> foliage;
    /// The side, in texels, of the coarse copy of the main texture with which distant ground is drawn.
    STORED int baseMapResolution = 1024;

    Vector3 size() const { return m_Size; }
    /// Samples along each side.
    int resolution() const { return m_Resolution; }
    /// The height of the surface in the terrain's space; beyond the edge, that of the edge.
    float HeightAt(float x, float z) const;

    /// The point and the normal of one sample. Columns run along x and rows along z; both are kept within the grid.
    HOST_ONLY Vector3 PointOf(int column, int row) const;
    HOST_ONLY Vector3 NormalOf(int column, int row) const;
    /// The height inside a cell, from its corners (lower x and z first, then x, then z, then both) and fractions of its
    /// sides. Drawing and collision cut every cell along the same diagonal, from its first corner to its last.
    HOST_ONLY static float HeightInCell(const std::array<float, 4>& corners, float alongX, float alongZ);
    /// The two triangles of a cell, as positions in that order of corners.
    HOST_ONLY static constexpr std::array<int, 6> kCellTriangles{0, 2, 3, 0, 3, 1};

    /// Takes the heights from the height map, if there is one, and checks them.
    HOST_ONLY void OnAfterRead();

private:
    void CopyStateFrom(const Object&) override { OnAfterRead(); }

    STORED Vector3 m_Size{100, 10, 100};
    STORED std::vector<float> m_Heights = std::vector<float>(4);
    /// Its red channel replaces the heights.
    STORED Ref<Texture2D> m_HeightMap;
    int m_Resolution = 2;
};

} // namespace Engine
