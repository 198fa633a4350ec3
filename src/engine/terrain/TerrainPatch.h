#pragma once

#include "engine/render/Geometry.h"

#include <array>

namespace Engine {

class TerrainData;

/// A square piece of a terrain that is culled as one and has its own level of detail. Level n uses every 2^n-th sample.
class HOST_ONLY TerrainPatch {
public:
    static constexpr int kLevels = 6;
    static constexpr int kCellsPerSide = 1 << (kLevels - 1);

    /// The patch whose first sample is at that column and row. It must not outlive the data.
    TerrainPatch(const TerrainData& data, int column, int row);

    /// In the terrain's space.
    const Bounds& bounds() const { return m_Bounds; }
    /// The coarsest triangles that are nowhere further than `tolerance` above or below the full surface.
    Geometry& GeometryWithin(float tolerance);

private:
    /// The columns or rows that a level uses, from `first` to the patch's far edge.
    std::vector<int> Lines(int first, int level) const;
    float MeasureError(int level) const;
    void Build(int level);
    void AddSkirt(Geometry& geometry, uint32_t first, uint32_t stride, size_t count) const;

    const TerrainData& m_Data;
    int m_Column, m_Row;
    Bounds m_Bounds;
    std::array<float, kLevels> m_Errors{};
    /// Each is built when it is first needed.
    std::array<Geometry, kLevels> m_Levels;
};

} // namespace Engine
