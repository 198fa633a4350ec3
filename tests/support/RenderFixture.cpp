/*
 * Reads the screen's back buffer for tests, as a whole picture or a single pixel, saves it as a
 * PNG, and compares colours with a tolerance.
 */
#include "tests/support/RenderFixture.h"

#include "engine/render/RenderTexture.h"
#include "tests/support/Places.h"

namespace Testing {

using namespace Engine;

Picture ScreenPicture() {
    return Screen::backBuffer()->ReadPicture();
}

Color32 ScreenPixel(int x, int y) {
    const Color32 pixel = ScreenPicture().At(x, y);
    // The buffer's alpha is left out, so a comparison with an opaque colour does not depend on it.
    return {pixel.r, pixel.g, pixel.b};
}

std::string SaveScreenshot(std::string_view name) {
    const std::filesystem::path folder = BinaryFolder().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = folder / fmt::format("{}.png", name);
    Screen::SaveScreenshot(path);
    return path;
}

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance) {
    const int difference = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                     std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    // The largest channel difference counts, not the sum. Against (255, 0, 0), the colour (250, 3,
    // 0) differs by 5 and fails at the default tolerance of 4, while (251, 4, 4) passes.
    if (difference <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the colour is " << actual.ToString() << ", not " << expected.ToString();
}

} // namespace Testing
