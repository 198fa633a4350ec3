#pragma once

#include "engine/render/GraphicsHandle.h"
#include "engine/render/Texture.h"

#include <string_view>

namespace Engine {

struct Picture;

/// A format that the device cannot draw to is replaced by `ARGB32`.
enum class RenderTextureFormat { ARGB32, RGB565, ARGB4444, ARGBHalf };

/// The settings of a render texture. All zero, apart from the size, is valid.
struct RenderTextureDescriptor {
    STORED int width = 0;
    STORED int height = 0;
    STORED RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    /// Any positive number gives 24 bits of depth and a stencil buffer.
    STORED int depthBufferBits = 0;
    /// Samples per pixel; the device may give fewer.
    STORED int msaaSamples = 0;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that cameras and full-screen copies draw into. It starts out clear, and clamps.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    /// A texture from the pool, with any contents. Give it back with ReleaseTemporary, or destroy it.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    /// The same, named `name`: an idle texture that has the name already is taken first, so that a pass that asks for
    /// its named textures every frame gets them back without renaming them.
    HOST_ONLY static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor, std::string_view name);
    /// The pool destroys what nobody takes again within a few frames. Anything not on loan from it is ignored.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// How many temporaries are out and not yet given back, for finding those that never come back.
    HOST_ONLY static int temporariesOnLoan();

    RenderTextureDescriptor descriptor() const { return m_Descriptor; }
    RenderTextureFormat format() const { return m_Descriptor.colorFormat; }
    int depth() const { return m_Descriptor.depthBufferBits; }
    int antiAliasing() const { return m_Descriptor.msaaSamples; }
    /// Loses the contents.
    void set_antiAliasing(int samples);

    /// Frees the device's memory, and with it the contents. The texture stays usable.
    void Release();

    /// The pixels as they are now; all clear without a context.
    HOST_ONLY Picture ReadPicture();
    /// Makes this the target of draws. For the renderer, as are the next two; all need a context.
    HOST_ONLY void BindAsTarget();
    /// Copies depth and stencil into a texture of the same size, if both have them and it has one sample.
    HOST_ONLY void CopyDepthTo(RenderTexture& destination);
    /// The device's texture that holds the depth; 0 when there is none.
    HOST_ONLY uint32_t ResolveDepth();

protected:
    Storage Prepare() override;
    void ReleaseResources() override;

private:
    using Kind = GraphicsHandle::Kind;

    void Allocate();
    void AllocateSamples(uint32_t colorFormat);
    void ResolveColor();
    uint32_t drawFramebuffer() const;

    RenderTextureDescriptor m_Descriptor;
    GraphicsHandle m_Color{Kind::Texture};
    GraphicsHandle m_Depth{Kind::Texture};
    GraphicsHandle m_Framebuffer{Kind::Framebuffer};
    // With multisampling, draws go to these and are resolved into the three above when they are read.
    GraphicsHandle m_SampledColor{Kind::Renderbuffer};
    GraphicsHandle m_SampledDepth{Kind::Renderbuffer};
    GraphicsHandle m_SampledFramebuffer{Kind::Framebuffer};
    bool m_NeedsResolve = false;
    bool m_IsStorageNew = false;
    bool m_IsOnLoan = false;
};

} // namespace Engine
