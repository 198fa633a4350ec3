/*
 * Holds the picture's size and the render texture that it is drawn into, as one state shared by
 * all of Screen. The texture is made when first asked for and replaced when the size changes, and
 * both kinds of capture read it back through the same helper.
 */
#include "engine/render/Screen.h"

#include "engine/base/Files.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

constexpr int kDepthBits = 24;

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool fullScreen = false;
    Ref<RenderTexture> backBuffer;
};

EngineStatic<ScreenState, ShutdownStage::Graphics> s_Screen;

Picture OpaquePicture() {
    Picture picture = Screen::backBuffer()->ReadPicture();
    // Drawing may leave any alpha in the back buffer, which would make the capture see-through.
    picture.hasAlpha = false;
    return picture;
}

} // namespace

int Screen::width() {
    return s_Screen->width;
}

int Screen::height() {
    return s_Screen->height;
}

bool Screen::fullScreen() {
    return s_Screen->fullScreen;
}

ScreenOrientation Screen::orientation() {
    return width() >= height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // The texture is made before the size is stored, so when its constructor throws, the old size
    // and texture stay. A change of fullScreen alone keeps the texture and what is drawn in it.
    if (width != s_Screen->width || height != s_Screen->height)
        s_Screen->backBuffer = New<RenderTexture>(width, height, kDepthBits);
    s_Screen->width = width;
    s_Screen->height = height;
    s_Screen->fullScreen = fullScreen;
}

Ref<Texture2D> Screen::Capture() {
    return New<Texture2D>(OpaquePicture());
}

void Screen::SaveScreenshot(const std::string& path) {
    Files::WriteBytes(path, OpaquePicture().EncodePng());
}

Ref<RenderTexture> Screen::backBuffer() {
    if (!s_Screen->backBuffer) s_Screen->backBuffer = New<RenderTexture>(width(), height(), kDepthBits);
    return s_Screen->backBuffer;
}

} // namespace Engine
