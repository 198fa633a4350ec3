#pragma once

namespace Engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

/// What the picture may cost.
class QualitySettings {
public:
    /// Samples per pixel for cameras that draw to the screen and allow multisampling; below 2 for none.
    static int antiAliasing;
    /// How many of their largest levels textures with a mip chain leave out.
    static int textureLimit;
    /// 0 shows a frame at once; otherwise the window waits for the display.
    static int vSyncCount;
    /// The share of the target's width and height at which cameras that allow dynamic resolution draw.
    static float dynamicResolutionScale;
    /// For whoever projects shadows; the renderer itself draws none.
    static ShadowQuality shadows;
    static ShadowResolution shadowResolution;
};

} // namespace Engine
