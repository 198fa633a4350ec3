/*
 * Makes the triangles of one square piece of terrain at several levels of detail. The constructor
 * measures how far each level strays from the full grid, and GeometryWithin uses those errors to
 * choose a level, which it builds on first use. MeasureError and Build take their samples from the
 * same Lines and cut cells along the same diagonal, so the measured error is that of the triangles
 * drawn; change them together.
 */
#include "engine/terrain/TerrainPatch.h"

#include "engine/terrain/TerrainData.h"

namespace Engine {

TerrainPatch::TerrainPatch(const TerrainData& data, int column, int row)
    : m_Data(data), m_Column(column), m_Row(row), m_Bounds(data.PointOf(column, row), Vector3::zero()) {
    for (int z = 0; z <= kCellsPerSide; ++z) {
        for (int x = 0; x <= kCellsPerSide; ++x) m_Bounds.Encapsulate(data.PointOf(column + x, row + z));
    }
    // Level 0 uses every sample and has no error. Taking the maximum keeps the errors from falling
    // as levels get coarser: measured errors of 0.2 and then 0.1 are stored as 0.2 and 0.2. The
    // search in GeometryWithin can therefore stop at the first level that is too coarse.
    for (int level = 1; level < kLevels; ++level) m_Errors[level] = std::max(m_Errors[level - 1], MeasureError(level));
}

Geometry& TerrainPatch::GeometryWithin(float tolerance) {
    // Level 0 is the fallback when no coarser level fits. With errors 0, 0.1, 0.3 and 0.9, a
    // tolerance of 0.5 gives level 2.
    int level = 0;
    while (level + 1 < kLevels && m_Errors[level + 1] <= tolerance) ++level;
    // Empty indices mark a level that has not been built yet.
    if (m_Levels[level].indices.empty()) Build(level);
    return m_Levels[level];
}

std::vector<int> TerrainPatch::Lines(int first, int level) const {
    const int last = std::min(first + kCellsPerSide, m_Data.resolution() - 1);
    std::vector<int> lines;
    for (int line = first; line < last; line += 1 << level) lines.push_back(line);
    // The far edge is added apart from the steps, so that it is there even when they miss it: from
    // 0 to 10 at level 2 the lines are 0, 4, 8, 10.
    lines.push_back(last);
    return lines;
}

float TerrainPatch::MeasureError(int level) const {
    const std::vector<int> columns = Lines(m_Column, level), rows = Lines(m_Row, level);
    const auto height = [&](int column, int row) { return m_Data.PointOf(column, row).y; };
    const auto errorOfCell = [&](int x0, int z0, int x1, int z1) {
        const std::array corners{height(x0, z0), height(x1, z0), height(x0, z1), height(x1, z1)};
        float error = 0;
        // Every full-detail sample in the coarse cell is compared, its borders included. Lines
        // strictly increase, so the divisions below are never by zero.
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const float drawn =
                    TerrainData::HeightInCell(corners, float(x - x0) / (x1 - x0), float(z - z0) / (z1 - z0));
                error = std::max(error, std::abs(drawn - height(x, z)));
            }
        }
        return error;
    };
    float error = 0;
    for (size_t z = 1; z < rows.size(); ++z) {
        for (size_t x = 1; x < columns.size(); ++x)
            error = std::max(error, errorOfCell(columns[x - 1], rows[z - 1], columns[x], rows[z]));
    }
    return error;
}

void TerrainPatch::Build(int level) {
    Geometry& geometry = m_Levels[level];
    const std::vector<int> columns = Lines(m_Column, level), rows = Lines(m_Row, level);
    const int last = m_Data.resolution() - 1;
    for (int row : rows) {
        for (int column : columns) {
            // Texture coordinates run over the whole terrain, not the patch, so they continue
            // across patch borders.
            const Vector2 uv(float(column) / last, float(row) / last);
            geometry.vertices.push_back({.position = m_Data.PointOf(column, row),
                                         .uv0 = uv,
                                         .uv1 = uv,
                                         .normal = m_Data.NormalOf(column, row)});
        }
    }
    const uint32_t width = uint32_t(columns.size()), depth = uint32_t(rows.size());
    for (uint32_t z = 0; z + 1 < depth; ++z) {
        for (uint32_t x = 0; x + 1 < width; ++x) {
            for (int corner : TerrainData::kCellTriangles)
                geometry.indices.push_back((z + corner / 2) * width + x + corner % 2);
        }
    }
    // Only edges shared with another patch get a skirt; the terrain's outer border has none.
    // Vertices lie row by row, so an edge along x steps by 1 and one along z by the row width.
    if (rows.front() > 0) AddSkirt(geometry, 0, 1, width);
    if (rows.back() < last) AddSkirt(geometry, (depth - 1) * width, 1, width);
    if (columns.front() > 0) AddSkirt(geometry, 0, width, depth);
    if (columns.back() < last) AddSkirt(geometry, width - 1, width, depth);
    geometry.MarkChanged();
}

/// A neighbour at another level leaves a crack along the shared edge, which a strip hanging from the edge covers.
void TerrainPatch::AddSkirt(Geometry& geometry, uint32_t first, uint32_t stride, size_t count) const {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t top = first + i * stride, bottom = uint32_t(geometry.vertices.size());
        geometry.vertices.push_back(geometry.vertices[top]);
        // The strip reaches down to the lowest point of the patch, and its vertices keep the
        // normal and texture coordinates of the edge.
        geometry.vertices.back().position.y = m_Bounds.min().y;
        if (i == 0) continue;
        const uint32_t lastTop = top - stride, lastBottom = bottom - 1;
        // Each quad is added in both windings, so that it shows from either side.
        geometry.indices.insert(geometry.indices.end(), {lastTop, top, bottom, lastTop, bottom, lastBottom, lastTop,
                                                         bottom, top, lastTop, lastBottom, bottom});
    }
}

} // namespace Engine
