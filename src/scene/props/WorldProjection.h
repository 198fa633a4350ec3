#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

/// Shows on a surface, such as a window, the world as seen from a fixed eye point, level and turning with the main
/// camera. The view is rendered only while the main camera sees this object.
class WorldProjection : public Engine::Behaviour {
public:
    /// In the world.
    STORED Engine::Vector3 eyepos;
    /// Its material gets the view as "_MainTex", or else as "_TintColor".
    STORED Ref<Engine::Renderer> targetRenderer;
    STORED int cullingMask = -1;
    STORED int textureSize = 256;
    /// From further away, the view is rendered only when the eye's pose or the texture is out of date.
    STORED float renderDistance = 2;

    /// None before the first update.
    Ref<Engine::Camera> renderCamera() const { return m_Camera; }
    static bool IsInView(const Engine::Vector3& position, const Engine::Transform& camTs, const Engine::Camera& cam);

private:
    void OnLateUpdate() override;
    void OnDisable() override { DropTexture(); }

    void UpdateCamera(const Engine::Transform& camTs);
    void UpdateTexture();
    void DropTexture();
    bool HashRendererCheck(const Engine::Transform& camTs, const Engine::Camera& cam) const;

    Ref<Engine::Camera> m_Camera;
    Ref<Engine::RenderTexture> m_RenderTexture;
    /// Whether the next check renders from any distance.
    bool m_FirstRenderer = false;
};
