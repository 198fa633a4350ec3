#pragma once

#include "engine/base/Ref.h"

namespace Engine {

class RenderTexture;
class Texture2D;

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The picture that the player sees. It is drawn off screen and shown by the window, if there is one.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// In pixels.
    static int width();
    static int height();
    static bool fullScreen();
    /// Follows the shape of the picture.
    static ScreenOrientation orientation();

    /// Takes effect at once; the window follows when it next shows a frame. A size that no texture can have throws.
    static void SetResolution(int width, int height, bool fullScreen = false);

    /// What has been drawn so far, without alpha. Take it at the end of a frame.
    static Ref<Texture2D> Capture();
    /// Writes the same as a PNG file.
    HOST_ONLY static void SaveScreenshot(const std::string& path);

    /// What cameras without a target texture draw into.
    HOST_ONLY static Ref<RenderTexture> backBuffer();
};

} // namespace Engine
