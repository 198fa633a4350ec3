#pragma once

#include "engine/base/Color.h"
#include "engine/render/RenderState.h"

#include <optional>
#include <string>

namespace Engine {

class RenderTexture;

/// The renderer's side of the graphics context, which the window makes: whether there is one, and its state. All but
/// the first four operations need a context.
class HOST_ONLY GraphicsDevice {
public:
    /// An OpenGL ES 3 context has become current on this thread, or is about to go.
    static void Attach();
    static void Detach();
    /// Differs from one context to the next; 0 without one.
    static uint32_t contextId();
    static bool isAttached() { return contextId() != 0; }

    static std::string name();
    static std::string version();
    static bool HasExtension(std::string_view extension);
    /// Whether textures of this compressed internal format can be made and sampled.
    static bool HasCompressedFormat(uint32_t internalFormat);

    /// Costs nothing when the state is the one before.
    static void Apply(const RenderState& state);
    /// Clears those parts of the bound target that are asked for.
    static void Clear(std::optional<Color> color, bool depth, uint8_t stencilBits);
    /// Sets the device to work on what it has been given, where no window does so.
    static void Flush();
    /// Stretches a picture over the window's own buffer.
    static void Present(RenderTexture& picture, int windowWidth, int windowHeight);
};

} // namespace Engine
