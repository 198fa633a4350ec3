/*
 * Converts glyph coverage into a distance field. Two grids hold squared distances, one to the
 * nearest ink and one to the nearest paper; each is seeded from the coverage, spread along rows
 * and then columns, and the difference of their roots becomes the pixel value.
 */
#include "engine/ui/text/GlyphBitmap.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Marks a cell with no known distance. Its root is over 31000, so a cell that nothing reaches
// clamps to 0 or 1.
constexpr float kFar = 1e9f;

/// Lowers each cell to the least of (another cell + the squared distance to it) along one axis. Nothing beyond
/// `reach` can show in the field, so only that window is searched.
void SpreadAlong(std::vector<float>& cells, int lineCount, int lineStride, int length, int stride, int reach) {
    // Each line is read from a copy, since its cells are overwritten while neighbours still need
    // the old values.
    std::vector<float> copy(length);
    float* const source = copy.data();
    for (int line = 0; line < lineCount; ++line) {
        float* const first = cells.data() + line * lineStride;
        for (int i = 0; i < length; ++i) source[i] = first[i * stride];
        for (int i = 0; i < length; ++i) {
            float least = source[i];
            for (int step = 1; step <= reach; ++step) {
                const auto square = static_cast<float>(step * step);
                // Cells are never negative, so no farther one can give less.
                if (square >= least) break;
                if (i >= step && source[i - step] + square < least) least = source[i - step] + square;
                if (i + step < length && source[i + step] + square < least) least = source[i + step] + square;
            }
            first[i * stride] = least;
        }
    }
}

// Squared distances add up by axis, so two passes suffice. From ink 3 cells across and 4 up, the
// row pass leaves 9 in the ink's row and the column pass makes it 9 + 16 = 25, a distance of 5.
void SpreadSquaredDistances(std::vector<float>& cells, int width, int height, int reach) {
    SpreadAlong(cells, height, width, width, 1, reach);
    SpreadAlong(cells, width, 1, height, width, reach);
}

} // namespace

GlyphBitmap MakeDistanceField(const GlyphBitmap& coverage, int spread) {
    // A blank glyph stays blank instead of gaining a border.
    if (coverage.pixels.empty()) return coverage;
    GlyphBitmap field{
        coverage.width + 2 * spread, coverage.height + 2 * spread, coverage.left - spread, coverage.top + spread, {}};
    const int cellCount = field.width * field.height;

    // A partly covered pixel says how far its centre is from the edge, which keeps curves smooth.
    std::vector<float> toInk(cellCount, kFar);
    std::vector<float> toPaper(cellCount, 0);
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const std::uint8_t covered = coverage.pixels[y * coverage.width + x];
            if (covered == 0) continue;
            const int cell = (y + spread) * field.width + x + spread;
            // Coverage 64 gives about -0.25: the centre lies a quarter pixel outside the edge. A
            // full pixel says nothing of its depth, so its distance to paper is left to the
            // spreading.
            const float depth = covered / 255.0f - 0.5f;
            toInk[cell] = depth < 0 ? depth * depth : 0;
            toPaper[cell] = covered == 255 ? kFar : depth > 0 ? depth * depth : 0;
        }
    }
    SpreadSquaredDistances(toInk, field.width, field.height, spread);
    SpreadSquaredDistances(toPaper, field.width, field.height, spread);

    field.pixels.resize(cellCount);
    for (int cell = 0; cell < cellCount; ++cell) {
        // Positive outside the glyph, negative inside; at least one of the roots is zero. With a
        // spread of 7, a cell 3.5 pixels outside gets 0.5 - 3.5 / 14 = 0.25, stored as 64.
        const float outside = std::sqrt(toInk[cell]) - std::sqrt(toPaper[cell]);
        const float value = std::clamp(0.5f - outside / (2.0f * spread), 0.0f, 1.0f);
        field.pixels[cell] = static_cast<std::uint8_t>(value * 255 + 0.5f);
    }
    return field;
}

} // namespace Engine
