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
    /// The most that a light which asks for shadows gets.
    static ShadowQuality shadows;
    /// The side of the shadow map: 512 texels for `Low`, and twice as many with each step.
    static ShadowResolution shadowResolution;
    /// How far in front of a camera shadows reach. The shorter, the finer they are.
    static float shadowDistance;
    /// Scales the distances at which level-of-detail groups would switch. The engine has no such groups, so no
    /// picture depends on it; cameras' hooks set it around their rendering.
    static float lodBias;
};

} // namespace Engine
