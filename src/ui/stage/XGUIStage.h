#pragma once

#include "engine/base/Color.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/events/PointerEvent.h"

#include <optional>

namespace Engine {
class Camera;
class Graphic;
class Light;
class RawImage;
class Sprite;
class SpriteRenderer;
} // namespace Engine
class BloomQuality;
class BoundsObject;

namespace XGUI {

class XImage;
class XTouchRotTarget;

/// What the model stages share: a display scene, a template that brings its own camera, light, shadows, water and
/// background, loaded below "SceneRoot" and pooled under "GUIAvatarScene"; the camera draws into a texture that a raw
/// image shows. docs/stages.md describes the display scenes.
class XGUIStage : public Engine::Behaviour {
public:
    struct BloomParameter {
        float bloomIntensity = 0.4f;
        float bloomThreshold = 0.7f;
        int bloomBlurIterations = 2;
        float sepBlurSpread = 2.5f;
    };

    /// Requests a display scene template; none and "" are different names.
    const std::optional<std::string>& sceneAssetName() const { return m_SceneAssetName; }
    void set_sceneAssetName(const std::optional<std::string>& name);
    PROPERTY Ref<Engine::SceneObject> SceneSceneObject() const { return m_SceneSceneObject; }
    bool isSceneLoadComplete = false;
    /// After a display scene is on the stage, and on a repeated request for the one already there.
    Engine::Callback<void()> onSceneLoadFinish;
    void SetSceneState(bool active);

    Ref<Engine::RawImage> rawImage() const { return m_RawImage; }
    void set_rawImage(const Ref<Engine::RawImage>& image);
    Ref<Engine::RenderTexture> renderTexture() const { return m_RenderTexture; }
    Ref<Engine::Camera> uiCamera() const { return m_Camera; }
    /// For the textures made from now on.
    const Engine::RenderTextureDescriptor& texDescriptor() const { return m_TexDescriptor; }
    void set_texDescriptor(const Engine::RenderTextureDescriptor& descriptor) { m_TexDescriptor = descriptor; }
    /// The texture is this many times the raw image's size.
    int textureScaleBar = 1;
    /// The camera draws to the screen, not into a texture.
    bool isRealScene = false;
    bool cameraActive() const { return m_CameraActive; }
    void set_cameraActive(bool active);
    /// Switches the camera and light only.
    bool cameraActiveEx() const { return m_CameraActiveEx; }
    void set_cameraActiveEx(bool active);
    bool isShadows() const { return m_IsShadows; }
    void set_isShadows(bool soft);
    bool activeBloomQuality() const { return m_ActiveBloomQuality; }
    void set_activeBloomQuality(bool active);
    /// Applied by the next UpdateUIBloomQuality or scene load.
    const BloomParameter& bloomParameter() const { return m_BloomParameter; }
    void set_bloomParameter(const BloomParameter& parameter) { m_BloomParameter = parameter; }
    void UpdateUIBloomQuality();
    bool useWater = true;
    bool useMirror = false;
    void UpdateWater();
    /// Read when a camera is taken from a display scene.
    bool useHdr = true;
    Ref<Engine::Sprite> backgroundSprite() const { return m_BackgroundSprite; }
    void set_backgroundSprite(const Ref<Engine::Sprite>& sprite);
    Ref<XImage> backgroundXImage() const { return m_BackgroundXImage; }
    void set_backgroundXImage(const Ref<XImage>& image);
    /// Every move starts from the camera pose the scene had first.
    void UpdateCameraCurveMotion(int curveId, bool isBack, float time);
    /// Euler angles of the model light, relative to the stage camera.
    Engine::Vector3 avatarLightDir = Engine::Vector3::one();
    virtual void UpdateAvatarCustomLight() = 0;

    /// Seconds for which the raw image ignores touches after it is shown; -1 for none.
    PROPERTY int DelayRotateSecond() const { return m_DelayRotateSecond; }
    void set_DelayRotateSecond(int seconds) { m_DelayRotateSecond = seconds; }
    Ref<XTouchRotTarget> xTouchRotTarget() const { return m_XTouchRotTarget; }
    /// The callback gets the name of the object clicked through the raw image, or `raycastGraphic`.
    void SetClickAvatar(const Engine::Callback<void(std::string name)>& callback,
                        const Ref<Engine::Graphic>& raycastGraphic);

protected:
    /// Puts the stages of the kind that hold a display scene in their row.
    virtual void Restack() = 0;
    /// Names the stage's log lines.
    virtual const char* KindName() const = 0;
    virtual const char* TextureName() const = 0;
    /// The display scene's objects have been taken, its camera among them.
    virtual void OnSceneTaken(const Ref<Engine::Transform>& /*scene*/) {}
    /// The last step of a scene's arrival, also without "SceneRoot".
    virtual void OnSceneComplete() {}
    /// After `cameraActive` (`isEx` false) or `cameraActiveEx` has changed.
    virtual void OnShown(bool active, bool isEx) = 0;
    virtual void OnCameraCleared() {}
    /// The display scene is leaving the stage.
    virtual void OnSceneCleared() {}
    /// The local Euler angles of a light that the stage makes for a display scene without one.
    virtual Engine::Vector3 NewLightAngles() const = 0;
    virtual void OnBloom(BloomQuality& /*bloom*/) {}

    /// The first wake of the stage's own objects.
    void AwakeScene();
    /// Texture, scene and routines, and the settings back to their defaults.
    void ClearStage();
    void ClearScene(bool all);
    void ClearCamera();
    Ref<Engine::RenderTexture> GetRenderTexture(int width, int height);
    void UpdateRenderTexture();
    void UpdateBackgroundSprite();
    Ref<Engine::Transform> SceneChild(const std::string& name) const;
    Ref<Engine::Camera> SceneCamera() const;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Engine::Vector3 orginalCameraPos = {-1, -1, -1};
    Engine::Vector3 orginalCameraAngel = {-1, -1, -1};
    Ref<BoundsObject> m_Bounds;
    Ref<Engine::Transform> m_Transform;
    Ref<Engine::Transform> m_SceneRoot;
    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<Engine::Camera> m_Camera;
    Ref<Engine::RawImage> m_RawImage;
    Ref<XTouchRotTarget> m_XTouchRotTarget;
    bool m_CameraActive = false;
    bool m_CameraActiveEx = false;
    bool m_IsShadows = false;
    /// ARGB32 with depth and stencil, no multisampling, until scripts write it.
    Engine::RenderTextureDescriptor m_TexDescriptor{.depthBufferBits = 24};
    int m_DelayRotateSecond = -1;
    Ref<Engine::Light> m_MainLight;
    Ref<Engine::SpriteRenderer> m_BackgroundSpriteRenderer;
    Ref<Engine::Sprite> m_BackgroundSprite;
    Ref<XImage> m_BackgroundXImage;
    bool m_ActiveBloomQuality = true;
    BloomParameter m_BloomParameter;
    bool mbAwake = false;
    Ref<Engine::SceneObject> m_SceneSceneObject;
    std::optional<std::string> m_SceneAssetName;
    std::optional<std::string> m_CurSceneAssetName;
    Engine::Callback<void(std::string name)> m_OnClickAvatar;
    Engine::RaycastHit tempRaycastHit;

private:
    void InitAvatarScene(const Ref<Engine::SceneObject>& go);
    void OnSceneLoadComplete();
    void TakeLight(const Ref<Engine::Transform>& scene);
    Engine::Routine LoadSceneRoutine(std::string assetName);
    void ReleaseRenderTexture();
    void StartDelayRotate();
    void EndDelayRotate();
    Engine::Routine DelayRotate(int seconds);
    void OnClick(Ref<Engine::PointerEvent> event);

    Ref<Engine::Graphic> m_ClickGraphic;
    Engine::RoutineHandle m_DelayRoutine;
    /// The raw image that the input delay has muted.
    Ref<Engine::RawImage> m_MutedImage;
    /// The camera's pose as the display scene brought it, put back before the scene goes to the pool.
    std::optional<Engine::Vector3> m_SceneCameraPos, m_SceneCameraAngles;
    float m_SceneCameraFar = 0;
};

} // namespace XGUI
