/*
 * Compares rendered pictures pixel by pixel and lays out a series of them on one sheet.
 */
#pragma once

#include "engine/base/Files.h"
#include "tests/support/RenderFixture.h"

namespace Testing {

// A pixel counts once if a colour channel is off by more than 8. Both pictures must have the same
// size, since b is read at a's indices.
inline int DifferingPixels(const Engine::Picture& a, const Engine::Picture& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Engine::Color32 p = a.pixels[i], q = b.pixels[i];
        count += std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8;
    }
    return count;
}

/// Saves pictures of one size side by side, as a screenshot of that name.
inline void SaveContactSheet(std::string_view name, const std::vector<Engine::Picture>& shots) {
    constexpr int kColumns = 7;
    const int width = shots.front().width, height = shots.front().height;
    // Rounds up: 8 shots give (8 + 6) / 7 = 2 rows.
    const int rows = (int(shots.size()) + kColumns - 1) / kColumns;
    Engine::Picture sheet{kColumns * width, rows * height, false, {}};
    sheet.pixels.resize(size_t(sheet.width) * sheet.height);
    for (int i = 0; i < std::ssize(shots); ++i) {
        // The first row of shots gets the highest offset: with 8 shots, shot 0 starts at height
        // and shot 7 at 0.
        const int left = i % kColumns * width, bottom = (rows - 1 - i / kColumns) * height;
        for (int y = 0; y < height; ++y)
            std::copy_n(&shots[i].pixels[y * width], width, &sheet.pixels[(bottom + y) * sheet.width + left]);
    }
    Engine::Files::WriteBytes(SaveScreenshot(name), sheet.EncodePng());
}

} // namespace Testing
