/*
 * Puts render states on the OpenGL ES context, clears targets, shows the finished picture in the
 * window and answers questions about the device. The last state applied is remembered, so
 * repeating it costs no GL calls; this works only as long as the same settings are changed nowhere
 * else. Attach must run with a new context current before anything is drawn, because it forgets
 * what the previous context was set to.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// This table and the two below are indexed by the number of an enum value, so their order must
// match the enums.
constexpr std::array<GLenum, 11> kBlendFactors = {GL_ZERO,
                                                  GL_ONE,
                                                  GL_DST_COLOR,
                                                  GL_SRC_COLOR,
                                                  GL_ONE_MINUS_DST_COLOR,
                                                  GL_SRC_ALPHA,
                                                  GL_ONE_MINUS_SRC_COLOR,
                                                  GL_DST_ALPHA,
                                                  GL_ONE_MINUS_DST_ALPHA,
                                                  GL_SRC_ALPHA_SATURATE,
                                                  GL_ONE_MINUS_SRC_ALPHA};
constexpr std::array<GLenum, 9> kComparisons = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                                GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr std::array<GLenum, 6> kStencilOperations = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};

// Zero while no context is attached.
uint32_t s_ContextId = 0;
// Not reset by Detach, so a context that is attached later gets a number of its own.
uint32_t s_ContextsSeen = 0;
// Empty when the device's state is unknown; the next Apply then sets everything.
std::optional<RenderState> s_State;

/// Materials can hold any number, so one outside the table counts as the nearest inside it.
template <size_t Count, class Enum> GLenum Translate(const std::array<GLenum, Count>& table, Enum value) {
    // With 11 blend factors, 40 is read as 10 and -3 as 0.
    return table[size_t(std::clamp(int(value), 0, int(Count) - 1))];
}

void Switch(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void ApplyBlending(const RenderState& state) {
    // Source times one plus target times zero is just the source, so blending can be off and the
    // picture stays the same.
    const bool replaces = state.sourceColor == BlendFactor::One && state.destinationColor == BlendFactor::Zero &&
                          state.sourceAlpha == BlendFactor::One && state.destinationAlpha == BlendFactor::Zero;
    Switch(GL_BLEND, !replaces);
    glBlendFuncSeparate(Translate(kBlendFactors, state.sourceColor), Translate(kBlendFactors, state.destinationColor),
                        Translate(kBlendFactors, state.sourceAlpha), Translate(kBlendFactors, state.destinationAlpha));
    // The bits from 8 down to 1 are red, green, blue and alpha: a mask of 14 writes the color and
    // keeps the target's alpha.
    glColorMask(bool(state.colorMask & 8), bool(state.colorMask & 4), bool(state.colorMask & 2),
                bool(state.colorMask & 1));
}

void ApplyFaces(const RenderState& state) {
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Front faces are clockwise. Mirroring reverses the winding, and without this switch culling
    // would remove the wrong side.
    glFrontFace(state.mirrored ? GL_CCW : GL_CW);
}

void ApplyDepth(const RenderState& state) {
    // With the test off GL writes no depth either, whatever depthWrite says.
    Switch(GL_DEPTH_TEST, state.depthTest != CompareFunction::Disabled);
    glDepthFunc(Translate(kComparisons, state.depthTest));
    glDepthMask(state.depthWrite);
    Switch(GL_POLYGON_OFFSET_FILL, state.offsetFactor != 0 || state.offsetUnits != 0);
    glPolygonOffset(state.offsetFactor, state.offsetUnits);
}

void ApplyStencil(const StencilState& stencil) {
    Switch(GL_STENCIL_TEST, stencil.compare != CompareFunction::Disabled);
    glStencilFunc(Translate(kComparisons, stencil.compare), stencil.reference, stencil.readMask);
    // The operation applies only where both the stencil and the depth test pass; a pixel that
    // fails either keeps its value.
    glStencilOp(GL_KEEP, GL_KEEP, Translate(kStencilOperations, stencil.operation));
    glStencilMask(stencil.writeMask);
}

// glGetString returns null on an error, and a string must not be built from that.
std::string Describe(GLenum what) {
    const GLubyte* text = glGetString(what);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

void GraphicsDevice::Attach() {
    s_ContextId = ++s_ContextsSeen;
    s_State.reset();
    // Rows of pixels follow each other without padding. Under GL's default of 4, a row of three
    // single bytes would be taken to fill four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

// Makes no GL call, so it does not need the context to be current any more. The remembered state
// goes stale here and is dropped by the next Attach.
void GraphicsDevice::Detach() {
    s_ContextId = 0;
}

uint32_t GraphicsDevice::contextId() {
    return s_ContextId;
}

std::string GraphicsDevice::name() {
    return Describe(GL_RENDERER);
}

std::string GraphicsDevice::version() {
    return Describe(GL_VERSION);
}

// Compares whole names, so a name that merely begins with another does not match it.
bool GraphicsDevice::HasExtension(std::string_view extension) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        if (extension == reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)))) return true;
    }
    return false;
}

bool GraphicsDevice::HasCompressedFormat(uint32_t internalFormat) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    // The list's length has to be known first, as GL writes all of it into the array. If there are
    // no formats the search finds nothing and the answer is false.
    std::vector<GLint> formats(size_t(std::max(count, 0)));
    if (!formats.empty()) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    return std::ranges::find(formats, GLint(internalFormat)) != formats.end();
}

// A single difference sets all four groups again. The state is remembered only after the calls are
// made.
void GraphicsDevice::Apply(const RenderState& state) {
    if (s_State == state) return;
    ApplyBlending(state);
    ApplyFaces(state);
    ApplyDepth(state);
    ApplyStencil(state.stencil);
    s_State = state;
}

void GraphicsDevice::Clear(std::optional<Color> color, bool depth, uint8_t stencilBits) {
    // Clearing obeys the write masks.
    RenderState writable;
    // The bits serve as mask and as switch: 0x0F resets the low four bits and keeps the rest, and
    // 0 leaves the stencil alone.
    writable.stencil.writeMask = stencilBits;
    // Goes through Apply so that the remembered state stays true, and the next draw puts its own
    // settings back.
    Apply(writable);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0) |
            (stencilBits ? GL_STENCIL_BUFFER_BIT : 0));
}

void GraphicsDevice::Flush() {
    glFlush();
}

void GraphicsDevice::Present(RenderTexture& picture, int windowWidth, int windowHeight) {
    picture.BindAsTarget();
    Apply(RenderState());
    // Only the drawing side moves to the window; the blit still has to read from the picture.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size each pixel is copied exactly; otherwise the picture is stretched to the window
    // and smoothed.
    const bool sameSize = picture.width() == windowWidth && picture.height() == windowHeight;
    glBlitFramebuffer(0, 0, picture.width(), picture.height(), 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Engine
