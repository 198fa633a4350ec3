#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ray.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace Engine {

class Shader;

/// What is cleared before a camera draws. `Skybox` uses the background colour while the scene has no sky.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
/// Lets pre-render listeners tell the game's cameras from helpers.
enum class CameraType { Game, Reflection };
/// `Depth` gives the camera's image effects "_CameraDepthTexture".
enum class DepthTextureMode { None, Depth };

/// Draws the world as seen along its object's forward axis, to the screen or to a texture; scale is ignored. Screen
/// points are pixels of the target and viewport points run from 0 to 1, both from the bottom left, with z the distance
/// in front of the camera.
class Camera : public Behaviour {
public:
    /// Raised before any camera renders, ahead of its own hooks.
    static Event<void(const Ref<Camera>& camera)> onPreRender;

    /// Cameras render in rising order.
    STORED float depth = 0;
    STORED CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    STORED Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    STORED int cullingMask = -1;
    STORED bool orthographic = false;
    /// Half the height, in world units.
    STORED float orthographicSize = 5;
    /// Vertical, in degrees.
    STORED float fieldOfView = 60;
    STORED float nearClipPlane = 0.3f;
    STORED float farClipPlane = 1000;
    /// None for the screen.
    STORED Ref<RenderTexture> targetTexture;
    /// Whether QualitySettings::antiAliasing applies. A target texture has its own sample count.
    STORED bool allowMSAA = true;
    /// Whether image effects get colours beyond 1.
    STORED bool allowHDR = false;
    /// Whether QualitySettings::dynamicResolutionScale applies.
    STORED bool allowDynamicResolution = false;
    STORED DepthTextureMode depthTextureMode = DepthTextureMode::None;
    STORED CameraType cameraType = CameraType::Game;

    /// The first enabled camera tagged "MainCamera", or none.
    static Ref<Camera> main();
    /// The camera that is rendering, or none.
    static Ref<Camera> current();
    /// The enabled cameras, in the order in which they render.
    static std::vector<Ref<Camera>> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height: the target's, until one is written.
    float aspect() const;
    void set_aspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect = 0; }

    /// Both follow the transform and the lens until they are written. View space looks along -z; a view that mirrors
    /// turns front faces round by itself.
    Matrix4x4 worldToCameraMatrix() const;
    void set_worldToCameraMatrix(const Matrix4x4& matrix) { m_CustomView = matrix; }
    void ResetWorldToCameraMatrix() { m_CustomView.reset(); }
    Matrix4x4 projectionMatrix() const;
    void set_projectionMatrix(const Matrix4x4& matrix) { m_CustomProjection = matrix; }
    void ResetProjectionMatrix() { m_CustomProjection.reset(); }
    /// The projection with its near plane replaced by a plane (normal, distance) given in view space.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;
    HOST_ONLY Frustum frustum() const { return Frustum(projectionMatrix() * worldToCameraMatrix()); }

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    /// Rays start on the near plane; z is ignored.
    Ray ViewportPointToRay(const Vector3& point) const;
    Ray ScreenPointToRay(const Vector3& point) const;

    /// Draws with `shader` in place of each material's own, but with the material's values. With a tag, only materials
    /// whose shader has one of `shader`'s values for that tag are drawn.
    void SetReplacementShader(const Ref<Shader>& shader, const std::string& tag);
    void ResetReplacementShader();

    /// Takes every setting of `other`, and its world pose.
    void CopyFrom(const Ref<Camera>& other);

    /// Renders now, enabled or not. It may be called from another camera's hooks; from its own it throws.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraPass;

    /// Whether some enabled camera clears nothing, and so goes on with the depth that others leave.
    static bool IsDepthInherited();

    float m_Aspect = 0;
    std::optional<Matrix4x4> m_CustomView;
    std::optional<Matrix4x4> m_CustomProjection;
    Ref<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    bool m_IsRendering = false;
};

} // namespace Engine
