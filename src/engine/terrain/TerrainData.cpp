/*
 * Checks the heights and size of a terrain and answers where its surface lies. Construction,
 * reading and copying all go through OnAfterRead, which sets the resolution that the lookups rely
 * on. HeightAt picks the cell and HeightInCell interpolates on the same two triangles that
 * collision uses, so both agree on the surface.
 */
#include "engine/terrain/TerrainData.h"

#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

const bool kRegistered = AssetKinds::Register({.name = "terrain",
                                               .extensions = {".terrain"},
                                               .import = AssetKinds::ImportJson,
                                               .load = AssetKinds::LoadFields<TerrainData>});

} // namespace

TerrainData::TerrainData(const Vector3& size, std::vector<float> heights)
    : m_Size(size), m_Heights(std::move(heights)) {
    OnAfterRead();
}

void TerrainData::OnAfterRead() {
    if (m_HeightMap) {
        if (m_HeightMap->width() != m_HeightMap->height()) Fail("the height map {} is not square", m_HeightMap->name());
        m_Heights.clear();
        for (const Color32& pixel : m_HeightMap->GetPixels32()) m_Heights.push_back(pixel.r / 255.0f);
    }
    // The rounded root is squared again to reject other counts: 10 heights give a side of 3, and 9
    // is not 10.
    const size_t side = size_t(std::lround(std::sqrt(double(m_Heights.size()))));
    if (side < 2 || side > kMostSamplesPerSide || side * side != m_Heights.size())
        Fail("a terrain needs a square of 2 to {} heights a side, not {} heights", kMostSamplesPerSide,
             m_Heights.size());
    // NaN fails both comparisons, so it is rejected as well.
    if (!std::ranges::all_of(m_Heights, [](float height) { return height >= 0 && height <= 1; }))
        Fail("the heights of a terrain must be from 0 to 1");
    // A height of 0 makes a flat terrain, but x and z must be positive because HeightAt divides by
    // them.
    if (!m_Size.isFinite() || m_Size.x <= 0 || m_Size.y < 0 || m_Size.z <= 0)
        Fail("a terrain cannot have the size {}", m_Size.ToString());
    m_Resolution = int(side);
}

float TerrainData::HeightAt(float x, float z) const {
    const float cells = float(m_Resolution - 1);
    const float across = std::fmin(std::fmax(x / m_Size.x, 0.0f), 1.0f) * cells;
    const float along = std::fmin(std::fmax(z / m_Size.z, 0.0f), 1.0f) * cells;
    // On the far edge the column is the last one and the fraction 0; PointOf clamps the column
    // after it, so the lookup stays in the grid.
    const int column = int(across), row = int(along);
    return HeightInCell({PointOf(column, row).y, PointOf(column + 1, row).y, PointOf(column, row + 1).y,
                         PointOf(column + 1, row + 1).y},
                        across - float(column), along - float(row));
}

Vector3 TerrainData::PointOf(int column, int row) const {
    const int cells = m_Resolution - 1;
    column = std::clamp(column, 0, cells);
    row = std::clamp(row, 0, cells);
    const float height = m_Heights.at(size_t(row) * m_Resolution + column);
    return {m_Size.x * float(column) / float(cells), m_Size.y * height, m_Size.z * float(row) / float(cells)};
}

Vector3 TerrainData::NormalOf(int column, int row) const {
    // At the border one neighbour is clamped to the sample itself, which leaves a one-sided slope
    // over a single cell.
    const Vector3 alongX = PointOf(column + 1, row) - PointOf(column - 1, row);
    const Vector3 alongZ = PointOf(column, row + 1) - PointOf(column, row - 1);
    // The order matters: z cross x points up.
    return Vector3::Cross(alongZ, alongX).normalized();
}

float TerrainData::HeightInCell(const std::array<float, 4>& corners, float alongX, float alongZ) {
    // Corners 0, 1, 2, 4 at 0.75 along x and 0.25 along z take corner 1 as the middle: 0 + 1 *
    // 0.75 + 3 * 0.25 = 1.5.
    const float middle = alongX > alongZ ? corners[1] : corners[2];
    return corners[0] + (middle - corners[0]) * std::max(alongX, alongZ) +
           (corners[3] - middle) * std::min(alongX, alongZ);
}

} // namespace Engine
