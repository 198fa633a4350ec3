#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"

/// A planar mirror in its object's x-z plane. While enabled, before each game camera that sees the object, a hidden
/// helper camera renders the mirrored world, the mirror itself left out, into a square texture that the renderer gets
/// as "_ReflectionTex". Disabling lets go of the texture and the helper.
class MirrorReflection : public Engine::Behaviour {
public:
    /// The side of the texture, in pixels, up to 4096.
    STORED int textureSize = 256;
    /// Raises the plane below which nothing is mirrored, so that what touches the mirror leaves no seam.
    STORED float clipPlaneOffset = 0.07f;
    STORED int reflectLayers = -1;

    Ref<Engine::RenderTexture> reflectionTexture() const { return m_Texture; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void PrepareFor(const Ref<Engine::Camera>& viewer);
    void Render(const Ref<Engine::Camera>& viewer);
    void HandOver(const Ref<Engine::RenderTexture>& texture);

    Ref<Engine::Camera> m_Helper;
    Ref<Engine::RenderTexture> m_Texture;
    Ref<Engine::MaterialPropertyBlock> m_Block;
    bool m_IsRendering = false;
};
