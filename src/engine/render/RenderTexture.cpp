/*
 * Builds a render texture's device storage on first use, resolves multisampled buffers when they
 * are read, and pools temporaries. Drawing and reading go through Allocate, which returns at once
 * while m_Framebuffer exists, so Release only drops the handles and the next use builds them
 * again. With multisampling, BindAsTarget sends draws to the sampled framebuffer and sets
 * m_NeedsResolve, and the next read copies the colour down. GetTemporary takes a texture out of
 * the shared pool, ReleaseTemporary puts it back with the frame number, and a task in the Present
 * phase destroys what stays idle.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Picture.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

// A texture given back in frame 100 is kept through frame 115 and destroyed in frame 116, where
// 116 - 100 exceeds 15.
constexpr int kIdleFramesKept = 15;
// Takes in the top bit too, which StencilState::kUsableBits leaves out.
constexpr uint8_t kAllStencilBits = 0xFF;

struct IdleTexture {
    Ref<RenderTexture> texture;
    int sinceFrame;
};

EngineStatic<std::vector<IdleTexture>> s_Pool;
EngineStatic<int> s_OnLoan;

void DropStaleTextures() {
    std::erase_if(*s_Pool, [](const IdleTexture& idle) {
        if (Time::frameCount() - idle.sinceFrame > kIdleFramesKept) idle.texture->DestroyImmediate();
        // An entry goes when its reference tests as empty, whatever its age.
        return !idle.texture;
    });
}

const FrameTask s_DropStale(Phase::Present, &DropStaleTextures);

/// A texture may be allocated or resolved in the middle of drawing into another.
class KeepTarget {
public:
    KeepTarget() { glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_Framebuffer); }
    // GL_FRAMEBUFFER binds for both reading and drawing, so the read binding also ends up at the
    // earlier draw target.
    ~KeepTarget() { glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_Framebuffer)); }

private:
    GLint m_Framebuffer = 0;
};

GLenum StorageFormat(RenderTextureFormat format) {
    if (!Graphics::SupportsRenderTextureFormat(format)) return GL_RGBA8;
    switch (format) {
    case RenderTextureFormat::RGB565: return GL_RGB565;
    case RenderTextureFormat::ARGB4444: return GL_RGBA4;
    case RenderTextureFormat::ARGBHalf: return GL_RGBA16F;
    default: return GL_RGBA8;
    }
}

int64_t BytesPerPixel(GLenum storage) {
    switch (storage) {
    case GL_RGB565:
    case GL_RGBA4: return 2;
    case GL_RGBA16F: return 8;
    // Covers GL_RGBA8 and also GL_DEPTH24_STENCIL8, whose 24 + 8 bits make 4 bytes.
    default: return 4;
    }
}

// GLES lists the sample counts from the highest down, so asking for one value gives the maximum. A
// format without multisampling writes nothing and leaves 0.
int MostSamples(GLenum format) {
    GLint samples = 0;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &samples);
    return samples;
}

void CopyBuffers(GLuint from, GLuint to, int width, int height, GLbitfield buffers) {
    const KeepTarget keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Blitting from a multisampled framebuffer resolves it, for which GLES demands equal
    // rectangles. Depth and stencil demand GL_NEAREST.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, buffers, GL_NEAREST);
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, format, depthBits}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : m_Descriptor(descriptor) {
    SetSize(descriptor.width, descriptor.height);
    set_wrapMode(TextureWrapMode::Clamp);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    return GetTemporary(RenderTextureDescriptor{width, height, format, depthBits});
}

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    return GetTemporary(descriptor, {});
}

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor, std::string_view name) {
    // The whole descriptor must match: a request for 24 depth bits passes over an idle texture
    // made with 16, though both get the same depth storage.
    const auto fits = [&](const IdleTexture& candidate) {
        return !candidate.texture->awaitsDestruction() && candidate.texture->m_Descriptor == descriptor;
    };
    auto idle = std::ranges::find_if(
        *s_Pool, [&](const IdleTexture& candidate) { return fits(candidate) && candidate.texture->name() == name; });
    if (idle == s_Pool->end()) idle = std::ranges::find_if(*s_Pool, fits);
    Ref<RenderTexture> texture;
    if (idle == s_Pool->end()) {
        texture = New<RenderTexture>(descriptor);
    } else {
        // The reference is moved out before its entry is erased. The last borrower may have
        // changed the filter and wrap modes, so both are set again; the pixels stay as they were
        // left.
        texture = std::move(idle->texture);
        s_Pool->erase(idle);
        texture->set_filterMode(FilterMode::Bilinear);
        texture->set_wrapMode(TextureWrapMode::Clamp);
    }
    if (!name.empty() && texture->name() != name) texture->set_name(std::string(name));
    texture->m_IsOnLoan = true;
    ++*s_OnLoan;
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    // The flag is cleared as it is tested, so giving a texture back twice neither pools it twice,
    // which could lend it to two borrowers, nor lowers the count twice.
    if (!texture || !std::exchange(texture->m_IsOnLoan, false)) return;
    s_Pool->push_back({texture, Time::frameCount()});
    --*s_OnLoan;
}

int RenderTexture::temporariesOnLoan() {
    return *s_OnLoan;
}

void RenderTexture::set_antiAliasing(int samples) {
    // The same number leaves the contents alone. The descriptor changes with the setting, so a
    // temporary goes back to the pool under its new sample count.
    if (std::exchange(m_Descriptor.msaaSamples, samples) != samples) Release();
}

void RenderTexture::Release() {
    // All six go together, since Allocate takes a live m_Framebuffer to mean that the others are
    // in place.
    for (GraphicsHandle* handle :
         {&m_Framebuffer, &m_Color, &m_Depth, &m_SampledFramebuffer, &m_SampledColor, &m_SampledDepth})
        handle->Reset();
}

Picture RenderTexture::ReadPicture() {
    RequireAlive();
    Picture picture{width(), height(), true, std::vector<Color32>(size_t(width()) * height())};
    if (!GraphicsDevice::isAttached()) return picture;
    if (format() == RenderTextureFormat::ARGBHalf) {
        // Floating-point buffers cannot be read as bytes.
        const auto plain = New<RenderTexture>(width(), height(), 0);
        // The copy has the default ARGB32 format, so the nested ReadPicture takes the byte path
        // and the recursion ends after one step.
        Graphics::Blit(this, plain);
        return plain->ReadPicture();
    }
    Allocate();
    // glReadPixels cannot read a multisampled framebuffer, so the samples must reach m_Framebuffer
    // first.
    ResolveColor();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer.name());
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

void RenderTexture::BindAsTarget() {
    RequireAlive();
    Allocate();
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
    glViewport(0, 0, width(), height());
    // Binding counts as drawing, whether or not a draw follows.
    m_NeedsResolve = bool(m_SampledFramebuffer);
}

void RenderTexture::CopyDepthTo(RenderTexture& destination) {
    Allocate();
    destination.Allocate();
    // GLES refuses to blit into a multisampled framebuffer. The source may be one, as it is read
    // from where its draws go.
    if (!m_Depth || !destination.m_Depth || destination.m_SampledFramebuffer) return;
    if (width() != destination.width() || height() != destination.height()) return;
    CopyBuffers(drawFramebuffer(), destination.m_Framebuffer.name(), width(), height(),
                GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

uint32_t RenderTexture::ResolveDepth() {
    Allocate();
    // No flag tells whether the depth is out of date, as one does for colour, so each call on a
    // multisampled texture copies again.
    if (m_Depth && m_SampledFramebuffer)
        CopyBuffers(m_SampledFramebuffer.name(), m_Framebuffer.name(), width(), height(), GL_DEPTH_BUFFER_BIT);
    return m_Depth.name();
}

Texture::Storage RenderTexture::Prepare() {
    Allocate();
    ResolveColor();
    // New storage is reported once, by the first call after an allocation.
    return {m_Color.name(), false, std::exchange(m_IsStorageNew, false)};
}

void RenderTexture::ReleaseResources() {
    Release();
}

void RenderTexture::Allocate() {
    if (m_Framebuffer) return;
    Release();
    // The attach helper works on whichever framebuffer is bound, so m_Framebuffer is bound first
    // and cleared before AllocateSamples binds its own. On return this brings back the caller's
    // target.
    const KeepTarget keep;
    const auto attach = [&](GraphicsHandle& texture, GLenum storage, GLenum attachment) {
        glBindTexture(GL_TEXTURE_2D, texture.Create());
        glTexStorage2D(GL_TEXTURE_2D, 1, storage, width(), height());
        // Widened before multiplying, so that large sizes do not overflow an int. 1024 by 1024 in
        // GL_RGBA16F counts 8388608 bytes.
        texture.set_deviceBytes(int64_t(width()) * height() * BytesPerPixel(storage));
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.name(), 0);
    };
    const GLenum colorFormat = StorageFormat(format());
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Create());
    attach(m_Color, colorFormat, GL_COLOR_ATTACHMENT0);
    if (depth() > 0) attach(m_Depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    // glTexStorage2D leaves the contents undefined.
    GraphicsDevice::Clear(Color::clear(), true, kAllStencilBits);
    AllocateSamples(colorFormat);
    m_NeedsResolve = false;
    m_IsStorageNew = true;
}

void RenderTexture::AllocateSamples(uint32_t colorFormat) {
    // Colour and depth must have the same number of samples, so the lowest limit wins: 8 asked
    // for, with limits of 4 and 16, gives 4. Below 2 no sampled buffers are made, and draws go
    // straight to m_Framebuffer.
    const int samples = std::min({antiAliasing(), MostSamples(colorFormat), MostSamples(GL_DEPTH24_STENCIL8)});
    if (samples < 2) return;
    const auto attach = [&](GraphicsHandle& buffer, GLenum storage, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Create());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width(), height());
        buffer.set_deviceBytes(int64_t(width()) * height() * samples * BytesPerPixel(storage));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.name());
    };
    glBindFramebuffer(GL_FRAMEBUFFER, m_SampledFramebuffer.Create());
    attach(m_SampledColor, colorFormat, GL_COLOR_ATTACHMENT0);
    if (depth() > 0) attach(m_SampledDepth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    GraphicsDevice::Clear(Color::clear(), true, kAllStencilBits);
}

void RenderTexture::ResolveColor() {
    // Clearing the flag here makes repeated reads without a new bind cost one copy.
    if (std::exchange(m_NeedsResolve, false))
        CopyBuffers(m_SampledFramebuffer.name(), m_Framebuffer.name(), width(), height(), GL_COLOR_BUFFER_BIT);
}

uint32_t RenderTexture::drawFramebuffer() const {
    return m_SampledFramebuffer ? m_SampledFramebuffer.name() : m_Framebuffer.name();
}

} // namespace Engine
