#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Engine {
class Mesh;
class SkinnedMeshRenderer;
class Transform;
} // namespace Engine

namespace BigWorld {

class XAvatarPart;

/// Shows a change of skin on an interface avatar: a copy of the renderer keeps the old skin and fades out while the new
/// one fades in.
class SkinCrossFade {
public:
    using SkinnedMeshRenderer = Engine::SkinnedMeshRenderer;

    HOST_ONLY explicit SkinCrossFade(XAvatarPart& part) : m_Part(part) {}
    SkinCrossFade(const SkinCrossFade&) = delete;

    /// The mesh before the last change; there is no fade from a mesh to itself.
    HOST_ONLY Ref<Engine::Mesh> lastBodySharedMesh;

    /// Starts the fade of "skin_body", "skin_hair" or "skin_face" and gives the copy's renderer. With `copyOnly` the
    /// hidden copy takes the present skin instead; with `clear` it is destroyed. None on any other avatar or name.
    Ref<SkinnedMeshRenderer> Material_ModelFadeIn(const std::string& rendererName = "skin_body", bool copyOnly = false,
                                                  bool clear = false);
    /// Switches the renderer's materials to blending for good, and opens the fade's window of time.
    void Material_SetupModelFade(const Ref<SkinnedMeshRenderer>& renderer, bool fadeIn);

private:
    Ref<SkinnedMeshRenderer> RendererOf(Engine::Transform& child) const;

    XAvatarPart& m_Part;
};

} // namespace BigWorld
