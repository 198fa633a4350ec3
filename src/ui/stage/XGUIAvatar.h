#pragma once

#include "engine/animation/Animator.h"
#include "engine/base/Color.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/base/Matrix4x4.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/events/PointerEvent.h"

#include <optional>

namespace BigWorld {
class XAvatar;
class XAvatarPart;
} // namespace BigWorld
namespace Engine {
class Camera;
class Graphic;
class Light;
class RawImage;
class Sprite;
class SpriteRenderer;
} // namespace Engine
class BoundsObject;
class TemplateLoader;

namespace XGUI {

class XImage;
class XTouchRotTarget;

/// A character shown inside a screen. The model stands far from the world in a small display scene, a template that
/// brings its own camera, light, shadows, water and background; the camera draws into a texture that a raw image
/// shows. Stages stack above each other at x -5000, and their roots are pooled under "GUIAvatarRoot". docs/stages.md
/// describes the display scenes.
class XGUIAvatar : public Engine::Behaviour {
public:
    /// Filled by scripts, one part of the model.
    struct AvatarPartInfo {
        int partType = 0;
        int attachPartType = -1;
        std::string attachBoneName;
        std::string sklAssetName;
        /// The six skins count for the body part only.
        std::string meshAssetName;
        std::string faceAssetName;
        std::string hairAssetName;
        std::string handAssetName;
        std::string legAssetName;
        std::string armorAssetName;
        /// For scripts; the stage does not read it.
        float scale = 1;
        /// Applied only when not empty.
        std::string animatorController;
        /// The part is pinned where it stands once loaded.
        bool isStaticUI = false;
    };

    struct BloomParameter {
        float bloomIntensity = 0.4f;
        float bloomThreshold = 0.7f;
        int bloomBlurIterations = 2;
        float sepBlurSpread = 2.5f;
    };

    using AnimatorMap = Engine::Map<int, Ref<Engine::Animator>>;
    using StageList = Engine::List<Ref<XGUIAvatar>>;

    /// Euler angles of a light that the stage makes for a display scene without one.
    static Engine::Vector3 lightDirction;

    /// The live stages, in the order Get handed them out.
    PROPERTY static Ref<StageList> s_XGUIAvatars();
    /// A pooled stage or a new one.
    static Ref<XGUIAvatar> Get();
    /// Clears the stage and pools its root; a stage that is not live is only cleared.
    static void Release(const Ref<XGUIAvatar>& avatar);
    /// Stacks the stages that hold a display scene at x -5000, 50 apart.
    static void ReCalcAvatarBounds();
    /// The stages whose display scene has an active camera on its child "Camera".
    static int ReCalcAvatarNum();

    // The display scene.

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
    Ref<Engine::Transform> sceneRoot() const { return m_SceneRoot; }
    Ref<Engine::Transform> avatarTs() const { return m_AvatarTs; }
    PROPERTY Ref<Engine::Transform> CacheTransform() const { return m_Transform; }
    Ref<BigWorld::XAvatar> xAvatar() const { return m_XAvatar; }
    /// Kept for scripts.
    std::string uiCfgName;

    // The model.

    /// The model's scale is not applied.
    bool iscombination = false;
    Engine::Callback<void(int partType)> onPartLoadDone;
    /// After each placement of the model.
    Engine::Callback<void()> onPosChange;
    /// Adds or refreshes one part; `fileName` is not used.
    void SetAvatarInfo(const AvatarPartInfo& partInfo, const std::string& fileName);
    void ClearAvatar();
    /// (-999, -999, -999) takes the value from the display scene's anchor.
    Engine::Vector3 uiPosistion() const { return m_UIPosistion; }
    void set_uiPosistion(Engine::Vector3 position);
    Engine::Vector3 uiRotation() const { return m_UIRotation; }
    void set_uiRotation(Engine::Vector3 angles);
    Engine::Vector3 uiScale() const { return m_UIScale; }
    void set_uiScale(Engine::Vector3 scale);
    void SetAvatarTransform(Engine::Vector3 pos, Engine::Vector3 rot, Engine::Vector3 scale);
    void UpdateAvatarTransform();
    Ref<Engine::Transform> artAvatarTs() const { return m_ArtAvatarTs; }
    void set_artAvatarTs(const Ref<Engine::Transform>& anchor);
    std::string uiBoneName;
    /// Preferred to `uiBoneName` when the body has it.
    const std::string& uiSpeciallyBoneName() const { return m_UISpeciallyBoneName; }
    void set_uiSpeciallyBoneName(const std::string& name);
    /// Euler angles of the model light, relative to the stage camera.
    Engine::Vector3 avatarLightDir = Engine::Vector3::one();
    void UpdateAvatarCustomLight();
    /// Each number is 0xAARRGGBB.
    void SetMulityColors(uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3);
    void SetHairColor(uint32_t colorNum);
    void SetSaturation(int saturation);
    /// The part's scale relative to the model root.
    void SetPartScale(int partType, float scale);
    void SetAnimations(const std::vector<std::string>& anims) { m_ActionNames = anims; }
    /// Has no effect.
    void PlayAnim(int animNum, int partType);
    /// Has no effect.
    void SetOtherAvatarInfo(const std::string& info);

    // Animation. A call reaches the animator of each loaded part whose tag bits lie inside `tag` (-1: all).

    void Anim_SetInteger(int id, int value, int tag);
    void Anim_SetTrigger(int id, int tag);
    void Anim_SetBool(int id, bool value, int tag);
    void Anim_SetFloat(int id, float value, int tag);
    void Anim_SetTriggerInteger(int trigger, int integer, int integerValue, int tag);
    /// "prefix|state|state": each state for the length of the clip prefix_state.
    void Anim_PlayQueue(const std::string& str, int tag);
    void Anim_SetSpeed(float speed, int tag);
    void Anim_SetUpdateMode(Engine::Animator::UpdateMode mode, int tag);
    void Anim_PlayAnim(const std::string& name, int tag);
    void Anim_PlayStand(int tag);
    void Anim_PlayRun(int tag);
    void Anim_PlayRunAdd(int tag);
    void Anim_StandRunBlendIndex(int stand, int run);
    void Anim_SetAnimationController(const std::string& assetName, int partType);
    void Anim_SetAnimationControllerEx(const std::string& exName, int partType);
    std::optional<std::string> Anim_GetAnimationController(int partType) const;
    /// `isMainAvatar` is not used.
    Ref<Engine::Animator> Anim_GetAnimator(int partType, bool isMainAvatar) const;
    float runAnimationSpeed() const { return m_RunAnimationSpeed; }
    void set_runAnimationSpeed(float speed);
    float standBlendTreeIdx() const { return m_StandBlendTreeIdx; }
    float runBlendTreeIdx() const { return m_RunBlendTreeIdx; }
    bool crossBool() const { return m_CrossBool; }
    Ref<AnimatorMap> mainAvatarAnimators() const { return m_MainAvatarAnimators; }
    Engine::Color color1, color2, color3;

    // Touch.

    /// Seconds for which the raw image ignores touches after it is shown; -1 for none.
    PROPERTY int DelayRotateSecond() const { return m_DelayRotateSecond; }
    void set_DelayRotateSecond(int seconds) { m_DelayRotateSecond = seconds; }
    Ref<XTouchRotTarget> xTouchRotTarget() const { return m_XTouchRotTarget; }
    void SetDragTarget(const Ref<Engine::Transform>& ts);
    /// The callback gets the name of the object clicked through the raw image, or `raycastGraphic`.
    void SetClickAvatar(const Engine::Callback<void(std::string name)>& callback,
                        const Ref<Engine::Graphic>& raycastGraphic);
    /// A template shown on "Pivot".
    const std::string& effectTemplate() const { return m_EffectTemplate; }
    void set_effectTemplate(const std::string& name);

private:
    static Ref<Engine::Transform> s_GUIAvatarRoot();
    /// A half turn about Y, for the model light.
    static const Engine::Matrix4x4 s_ArtLightEnv;
    /// The tag of the last run call, on any stage.
    static int s_run_tag;
    static int s_move_hash();

    void mAwake();
    void Clear();
    void ClearScene(bool all);
    void ClearCamera();
    Ref<Engine::RenderTexture> GetRenderTexture(int width, int height);
    void ReleaseRenderTexture();
    void UpdateRenderTexture();
    void UpdateBackgroundSprite();
    void InitAvatarScene(const Ref<Engine::SceneObject>& go);
    void OnSceneLoadComplete();
    void TakeLight(const Ref<Engine::Transform>& scene);
    Engine::Routine LoadSceneRoutine(std::string assetName);
    Ref<Engine::Transform> SceneChild(const std::string& name) const;
    Ref<Engine::Camera> SceneCamera() const;
    void SetProjShadowCentre(bool active);

    void InitXAvatar();
    void onPartComplete(Ref<BigWorld::XAvatarPart> part);
    void onPartUninstall(Ref<BigWorld::XAvatarPart> part);
    void UpdateUIBoneTransform();
    void Anim_InitPartAnimator(const Ref<BigWorld::XAvatarPart>& part);
    void Anim_UnInitPartAnimator(int partType);
    template <class Action> void Anim_ForEach(int tag, Action action);
    static bool Anim_ValidAmiator(const Ref<Engine::Animator>& animator);
    void Anim_RefreshRunAnimSpeed();
    void StartDelayRotate();
    void EndDelayRotate();
    Engine::Routine DelayRotate(int seconds);
    void OnClick(Ref<Engine::PointerEvent> event);
    void UpdateEffect();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Engine::Vector3 orginalCameraPos = {-1, -1, -1};
    Engine::Vector3 orginalCameraAngel = {-1, -1, -1};
    Ref<BoundsObject> m_Bounds;
    Ref<Engine::Transform> m_Transform;
    Ref<Engine::Transform> m_SceneRoot;
    Ref<Engine::Transform> m_AvatarTs;
    Ref<BigWorld::XAvatar> tempAvatar;
    Ref<BigWorld::XAvatar> m_XAvatar;
    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<Engine::Camera> m_Camera;
    Ref<Engine::RawImage> m_RawImage;
    Ref<XTouchRotTarget> m_XTouchRotTarget;
    Ref<Engine::Transform> m_ArtAvatarTs;
    bool m_CameraActive = false;
    bool m_CameraActiveEx = false;
    bool m_IsShadows = false;
    Ref<Engine::Transform> m_PivotTs;
    Engine::RenderTextureDescriptor m_TexDescriptor{.depthBufferBits = 24};
    std::string m_EffectTemplate;
    Ref<TemplateLoader> m_TemplateLoader;
    int m_DelayRotateSecond = -1;
    std::string m_UISpeciallyBoneName;
    Ref<Engine::Light> m_MainLight;
    Ref<Engine::SpriteRenderer> m_BackgroundSpriteRenderer;
    Ref<Engine::Sprite> m_BackgroundSprite;
    Ref<XImage> m_BackgroundXImage;
    Engine::Vector3 m_UIPosistion = {-999, -999, -999};
    Engine::Vector3 m_UIRotation = {-999, -999, -999};
    Engine::Vector3 m_UIScale = {-999, -999, -999};
    bool m_ActiveBloomQuality = true;
    BloomParameter m_BloomParameter;
    bool mbAwake = false;
    Ref<AnimatorMap> m_MainAvatarAnimators;
    float m_StandBlendTreeIdx = 0;
    float m_RunBlendTreeIdx = 0;
    bool m_CrossBool = false;
    float m_RunAnimationSpeed = 1;
    std::vector<std::string> m_ActionNames;
    Ref<Engine::SceneObject> m_SceneSceneObject;
    std::optional<std::string> m_SceneAssetName;
    std::optional<std::string> m_CurSceneAssetName;
    Engine::Callback<void(std::string name)> m_OnClickAvatar;
    Ref<Engine::Graphic> m_ClickGraphic;
    Engine::RaycastHit tempRaycastHit;
    Engine::RoutineHandle m_DelayRoutine;
    /// The raw image that the input delay has muted.
    Ref<Engine::RawImage> m_MutedImage;
    /// The camera's pose as the display scene brought it, put back before the scene goes to the pool.
    std::optional<Engine::Vector3> m_SceneCameraPos, m_SceneCameraAngles;
    float m_SceneCameraFar = 0;
};

/// Turns its object about its own Y axis.
class XAvatarAutoRote : public Engine::Behaviour {
public:
    /// Degrees per second.
    STORED float speed = 20;

private:
    void OnUpdate() override;
};

} // namespace XGUI

/// Plays a list of animator states, each for the length of its clip.
class XGUIAvatarAnimationQueue : public Engine::Behaviour {
public:
    /// Without one, the animator on the object.
    WeakRef<Engine::Animator> animation;

    /// "prefix|state|state"; each state plays for the length of the clip prefix_state, and a state without one is
    /// skipped after a frame.
    void PlayAnimation(const std::string& wait);

private:
    Engine::Routine PlayQueue(std::string wait);
    void OnDisable() override { StopRoutine(m_Queue); }

    Engine::RoutineHandle m_Queue;
};
