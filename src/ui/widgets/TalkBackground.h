#pragma once

#include "engine/render/CameraHook.h"

namespace Engine {
class Camera;
class Material;
class RawImage;
} // namespace Engine

/// Makes the camera on its object draw a backdrop into a texture that all talk backdrops share, shown by a raw image.
/// The scene's projector shadow is hidden while it draws. The camera draws only while `isUpdate` is set; otherwise the
/// texture keeps its last picture.
class TalkBackground : public Engine::CameraHook {
public:
    /// Not used.
    STORED Ref<Engine::Material> material;
    STORED Ref<Engine::RawImage> rawImage;
    STORED Engine::RenderTextureFormat format = Engine::RenderTextureFormat::ARGB4444;
    /// The camera on the object.
    Ref<Engine::Camera> camera;
    STORED bool isUpdate = false;
    /// Not used.
    STORED float scale = 0.5f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnPreRender() override;
    void OnPostRender() override;

private:
    bool m_ShadowVisible = true;
};
