#pragma once

#include "engine/base/Color.h"
#include "engine/base/Matrix4x4.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
struct RenderView;

/// Drawing without a renderer, and facts about the graphics device. With no context everything runs but the device's
/// own work.
class Graphics {
public:
    /// Draws `source` over the whole of `destination` (none for the screen). With a material, the source is its
    /// "_MainTex", and `pass` picks one pass or, at -1, runs all; depth and culling are off. The two may be one
    /// texture.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                     const Ref<Material>& material = {}, int pass = -1);
    /// Fills `target` (none for the screen) and resets its depth and stencil.
    static void Clear(const Ref<RenderTexture>& target, const Color& color);

    /// Has every camera, or only `camera`, draw a sub-mesh in this frame. The block is copied.
    static void DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& matrix, const Ref<Material>& material, int layer,
                         const Ref<Camera>& camera = {}, int subMesh = 0, const Ref<MaterialPropertyBlock>& block = {});

    /// Whether there is a graphics context.
    static bool isAvailable();
    /// Both are empty without a context.
    static std::string deviceName();
    static std::string deviceVersion();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    /// Whether textures of a compressed format can be sampled, by the format's number: 48 to 53 are the ASTC formats
    /// with square blocks of 4, 5, 6, 8, 10 and 12 texels, and 54 to 59 the same with alpha. False for other numbers.
    static bool SupportsTextureFormat(int format);
    /// Whether full-screen image effects may run. True unless the device's profile, or a test, says otherwise; the
    /// effects then switch themselves off.
    static bool supportsImageEffects();
    static void set_supportsImageEffects(bool isSupported);

    /// Looks straight at the rectangle from (0, 0) to (width, height), as the overlay does.
    HOST_ONLY static RenderView FlatView(float width, float height);

    /// Of the last frame that was rendered, counted even without a context.
    static int drawCallCount();
    static int triangleCount();
};

} // namespace Engine
