#pragma once

#include "engine/host/Window.h"
#include "engine/render/Picture.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// The screen as the last frame left it.
Engine::Picture ScreenPicture();

/// One pixel of it, counted from the bottom left and always opaque. For many pixels take the whole picture.
Engine::Color32 ScreenPixel(int x, int y);

/// Writes the screen to screenshots/NAME.png in the build folder, for people to look at, and gives the path.
std::string SaveScreenshot(std::string_view name);

/// Whether no channel differs by more than `tolerance` steps of 255: `EXPECT_TRUE(Near(ScreenPixel(8, 8), red))`.
::testing::AssertionResult Near(Engine::Color32 actual, Engine::Color32 expected, int tolerance = 4);

/// Lets EngineFixture, or a fixture derived from it, draw off screen. The screen is 1280 x 720 until the test sets
/// another resolution. The test's folder needs engine/host among those it uses.
template <class Fixture> class WithScreen : public Fixture {
private:
    Engine::Window m_Window{{.headless = true}};
};

using RenderFixture = WithScreen<EngineFixture>;

} // namespace Testing
