#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

/// A component that, while enabled, is called around each rendering of the camera on its object. A failure is logged
/// and the camera goes on.
class CameraHook : public Behaviour {
protected:
    /// Fog, light, layers and shader globals that are set here count for this very rendering.
    virtual void OnPreRender() {}
    /// Follows every OnPreRender, in the opposite order of components.
    virtual void OnPostRender() {}

private:
    friend class CameraPass;
};

/// A camera hook that reworks the camera's picture. Several form a chain, in component order.
class ImageEffect : public CameraHook {
protected:
    /// Must fill `destination`, usually with Graphics::Blit. After a failure the picture passes through unchanged.
    virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;

private:
    friend class CameraPass;
};

} // namespace Engine
