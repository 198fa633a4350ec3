/*
 * Shows a display scene through the scene's own camera, either as a texture on a RawImage or
 * straight on the screen when isRealScene is set. A new scene name starts LoadSceneRoutine, which
 * takes the scene from a pool or loads it; OnSceneLoadComplete then collects its camera, light,
 * bounds and background. Image and scene may come in either order, because set_rawImage and
 * OnSceneLoadComplete both call UpdateRenderTexture, which joins what is there. ClearScene undoes
 * the camera changes and pools the scene, and ClearStage also resets the options for the next
 * holder.
 */
#include "ui/stage/XGUIStage.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Waits.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/graphics/RawImage.h"
#include "motion/CurveMotion.h"
#include "render/XProjShadow.h"
#include "render/camera/CameraOverrides.h"
#include "render/environment/MirrorReflection.h"
#include "render/environment/Water.h"
#include "render/quality/BloomQuality.h"
#include "render/quality/WaterQuality.h"
#include "ui/controls/XTouchClick.h"
#include "ui/controls/XTouchRotTarget.h"
#include "ui/images/XImage.h"
#include "ui/stage/BoundsObject.h"
#include "ui/stage/StagePool.h"
#include "ui/widgets/XAlphaFade.h"

using namespace Engine;
using namespace AssetManagement;
using XGUI::Detail::StagePool;

namespace XGUI {
namespace {

// Marks a camera position or angle as not yet stored. It is compared as a whole vector, so it
// cannot serve as a real pose.
constexpr Vector3 kNotRemembered = {-1, -1, -1};
constexpr int kTextureDepth = 2;
constexpr int kScreenDepth = 1;

int LayerBit(const char* name) {
    // Layer 8 gives 1 << 8 = 256. The mask with 31 keeps the shift within the bits of an int,
    // whatever number Find returns.
    return 1 << (Layers::Find(name) & 31);
}

} // namespace

// Must run before a scene is loaded, as scenes are hung below m_SceneRoot.
void XGUIStage::AwakeScene() {
    m_Transform = transform();
    m_SceneRoot = SceneObject::Create("SceneRoot")->transform();
    m_SceneRoot->SetParent(m_Transform, false);
    m_BloomParameter = BloomParameter();
}

void XGUIStage::ClearStage() {
    // Comes first because freeing the texture also detaches it from the camera, and ClearScene
    // forgets the camera.
    GetRenderTexture(0, 0);
    ClearScene(true);
    // Also stops a scene load that is still waiting.
    StopAllRoutines();
    // The stopped delay can no longer free the image it muted, so that is done here.
    EndDelayRotate();
    isRealScene = false;
    // The fields are written directly, not through setters: the scene is already gone and there is
    // no light to update.
    m_IsShadows = true;
    useWater = true;
    useMirror = false;
    useHdr = true;
    orginalCameraPos = orginalCameraAngel = kNotRemembered;
    // The next holder starts without the released screen's functions.
    onSceneLoadFinish = nullptr;
}

// With `all` false this makes room for the next scene and keeps the requested name and the
// backgrounds; with true those go as well. Camera values must be written back before the scene
// enters the pool.
void XGUIStage::ClearScene(bool all) {
    m_MainLight = nullptr;
    OnSceneCleared();
    if (m_BackgroundSpriteRenderer) m_BackgroundSpriteRenderer->sprite = nullptr;
    m_BackgroundSpriteRenderer = nullptr;
    m_OnClickAvatar = nullptr;
    ClearCamera();
    // The next stage that takes the instance gets the camera as the template had it.
    if (m_Camera && m_SceneCameraPos) {
        const Ref<Transform> eye = m_Camera->transform();
        eye->set_localPosition(*m_SceneCameraPos);
        eye->set_localEulerAngles(*m_SceneCameraAngles);
        m_Camera->farClipPlane = m_SceneCameraFar;
    }
    m_SceneCameraPos = m_SceneCameraAngles = std::nullopt;
    m_Camera = nullptr;
    m_Bounds = nullptr;
    if (const Ref<SceneObject> scene = std::exchange(m_SceneSceneObject, nullptr)) {
        const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIAvatarScene);
        // The key is the name of the scene shown, not the one requested. When B replaces A,
        // m_SceneAssetName is already B while m_CurSceneAssetName is still A, and A has to be
        // stored as A.
        if (pool && scene) pool->Release(scene, m_CurSceneAssetName.value_or(""));
        m_CurSceneAssetName = std::nullopt;
    }
    if (!all) return;
    m_SceneAssetName = std::nullopt;
    m_BackgroundSprite = nullptr;
    // The callback holds a reference to the image itself, so clearing it also breaks that circle.
    if (m_BackgroundXImage) m_BackgroundXImage->onComplete = nullptr;
    m_BackgroundXImage = nullptr;
}

void XGUIStage::ClearCamera() {
    if (!m_Camera) return;
    m_Camera->targetTexture = nullptr;
    // A camera without a target texture draws to the screen, so it is switched off together with
    // losing its target.
    m_Camera->sceneObject()->SetActive(false);
    OnCameraCleared();
}

Ref<Transform> XGUIStage::SceneChild(const std::string& name) const {
    return m_SceneSceneObject ? m_SceneSceneObject->transform()->Find(name) : nullptr;
}

Ref<Camera> XGUIStage::SceneCamera() const {
    const Ref<Transform> child = SceneChild("Camera");
    return child ? child->GetComponent<Camera>() : nullptr;
}

// The display scene.

void XGUIStage::set_sceneAssetName(const std::optional<std::string>& name) {
    // A remembered camera pose belongs to the scene shown so far. It is forgotten even when the
    // name stays the same.
    orginalCameraPos = orginalCameraAngel = kNotRemembered;
    if (name != m_SceneAssetName) {
        isSceneLoadComplete = false;
        m_SceneAssetName = name;
        StartRoutine(LoadSceneRoutine(name.value_or("")), "LoadSceneRoutine");
    } else if (isSceneLoadComplete) {
        onSceneLoadFinish();
    }
}

// Looks in the pool first, then loads the asset. The requested name can change during the wait, so
// it is compared again afterwards: if A is asked for and then B, the routine for A wakes, finds B
// and leaves without touching the stage.
Routine XGUIStage::LoadSceneRoutine(std::string assetName) {
    if (m_SceneAssetName != assetName) co_return;
    // Keeps the stage alive while the routine is suspended.
    const Ref<XGUIStage> self(this);
    if (const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIAvatarScene)) {
        if (const Ref<SceneObject> pooled = pool->Get(assetName)) {
            // The old scene stays up until its successor is at hand, so the picture does not go
            // blank during a load.
            ClearScene(false);
            pooled->transform()->SetParent(m_SceneRoot, false);
            pooled->SetActive(true);
            InitAvatarScene(pooled);
            onSceneLoadFinish();
            co_return;
        }
    }
    if (assetName.empty()) co_return;
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(assetName);
    if (!loader) co_return;
    co_await loader;
    if (m_SceneAssetName != assetName) co_return;
    if (!loader->Error().empty()) {
        XLogger::WARNING(std::string(KindName()) + "::LoadSceneRoutine " + assetName + ": " + loader->Error());
        co_return;
    }
    // Placed after the error check, so a failed load leaves the old scene standing.
    ClearScene(false);
    const Ref<SceneObject> instance = loader->Instantiate<SceneObject>(m_SceneRoot);
    if (!instance) {
        XLogger::WARNING(std::string(KindName()) + "::LoadSceneRoutine " + assetName + " is not a template");
        co_return;
    }
    InitAvatarScene(instance);
    onSceneLoadFinish();
}

// Call only after ClearScene, which empties the fields set here. The stored name later becomes the
// pool key.
void XGUIStage::InitAvatarScene(const Ref<SceneObject>& go) {
    isSceneLoadComplete = true;
    // Has to be set before OnSceneLoadComplete, since SceneChild and UpdateWater search through
    // this field.
    m_SceneSceneObject = go;
    m_CurSceneAssetName = m_SceneAssetName;
    go->SetActive(true);
    go->transform()->set_localPosition(Vector3::zero());
    OnSceneLoadComplete();
}

void XGUIStage::OnSceneLoadComplete() {
    if (m_SceneRoot && m_SceneSceneObject) {
        const Ref<Transform> scene = m_SceneSceneObject->transform();
        m_Bounds = m_SceneSceneObject->GetComponent<BoundsObject>();
        if (!m_Bounds) {
            XLogger::ERROR("XGUIAvatar::OnSceneLoadComplete  BoundsObject is null  展示包围盒是空的！");
            // The component is added while the scene stands at the world origin; the local zero
            // below puts it back where InitAvatarScene had it.
            scene->set_position(Vector3::zero());
            m_Bounds = m_SceneSceneObject->AddComponent<BoundsObject>();
            scene->set_localPosition(Vector3::zero());
        }
        m_Camera = SceneCamera();
        if (!m_Camera) {
            XLogger::ERROR("XGUIAvatar::OnSceneLoadComplete  Camera is null  展示相机是空的！");
        } else {
            const Ref<Transform> eye = m_Camera->transform();
            // Taken before a motion can move the camera. ClearScene writes these values back, so
            // the pooled scene does not keep the changes.
            m_SceneCameraPos = eye->localPosition();
            m_SceneCameraAngles = eye->localEulerAngles();
            m_SceneCameraFar = m_Camera->farClipPlane;
            // The scene's camera must not carry a tag such as MainCamera, by which other code
            // could find it as the main view.
            m_Camera->sceneObject()->set_tag("Untagged");
            m_Camera->allowHDR = useHdr;
            m_Camera->GetOrAddComponent<CameraNotFog>();
            m_Camera->sceneObject()->SetActive(m_CameraActive);
            m_Camera->GetOrAddComponent<CameraRendererAmbient>();
        }
        OnSceneTaken(scene);
        TakeLight(scene);
        const Ref<Transform> background = scene->Find("BackgroundRenderer");
        m_BackgroundSpriteRenderer = background ? background->GetComponent<SpriteRenderer>() : nullptr;
        UpdateUIBloomQuality();
        UpdateWater();
    }
    UpdateAvatarCustomLight();
    Restack();
    // Needs the camera and the light found above, since it connects the one and switches both.
    UpdateRenderTexture();
    UpdateBackgroundSprite();
    OnSceneComplete();
}

void XGUIStage::TakeLight(const Ref<Transform>& scene) {
    Ref<Transform> holder = scene->Find("ShadowsLight");
    if (!holder) {
        // The new light becomes a child of the scene, so it goes to the pool with it and is found
        // by name the next time.
        holder = SceneObject::Create("ShadowsLight")->transform();
        holder->sceneObject()->AddComponent<Light>();
        holder->SetParent(scene, false);
        holder->set_localEulerAngles(NewLightAngles());
    }
    m_MainLight = holder->GetOrAddComponent<Light>();
    // SetLight receives the light with hard shadows on, and the stage's own choice is written
    // after it. Keep this order.
    m_MainLight->shadows = LightShadows::Hard;
    m_MainLight->cullingMask = LayerBit("ShadowsCast");
    const Ref<XProjShadow> shadow = XProjShadow::gui();
    if (shadow) shadow->SetLight(m_MainLight);
    m_MainLight->shadows = m_IsShadows ? LightShadows::Soft : LightShadows::None;
    const Ref<Transform> direction = scene->Find("ShadowsDir");
    // "ShadowsDir" changes only the direction given to the projected shadow; the light keeps its
    // own angles. Without it the light's world angles are used.
    const Vector3 angles = (direction ? direction : holder)->eulerAngles();
    if (shadow) shadow->SetDiraction(angles.x, angles.y, angles.z);
}

void XGUIStage::SetSceneState(bool active) {
    if (m_SceneSceneObject) m_SceneSceneObject->SetActive(active);
}

// The picture.

Ref<RenderTexture> XGUIStage::GetRenderTexture(int width, int height) {
    // A size of zero is the request to free the texture, as ClearStage makes it.
    if (width == 0 || height == 0) {
        ReleaseRenderTexture();
        return nullptr;
    }
    const int scale = textureScaleBar;
    // The size in pixels is the image size times the scale: 300 x 200 at scale 2 needs 600 x 400.
    // A texture of that size is used again, and another size is released first.
    if (m_RenderTexture && (m_RenderTexture->width() != width * scale || m_RenderTexture->height() != height * scale))
        ReleaseRenderTexture();
    if (m_RenderTexture) return m_RenderTexture;
    // A real scene draws to the screen, so no texture is made for it.
    if (isRealScene) return nullptr;
    RenderTextureDescriptor descriptor = m_TexDescriptor;
    descriptor.width = width * scale;
    descriptor.height = height * scale;
    // Zero sizes were handled above, so this catches a negative size and a scale that is zero or
    // negative.
    if (descriptor.width <= 0 || descriptor.height <= 0)
        Fail("The stage {0} cannot have a texture of {1} x {2}", sceneObject()->name(), descriptor.width,
             descriptor.height);
    m_RenderTexture = RenderTexture::GetTemporary(descriptor);
    m_RenderTexture->set_name(TextureName());
    return m_RenderTexture;
}

void XGUIStage::ReleaseRenderTexture() {
    // The camera must let go before the texture is destroyed, or it would still have it as its
    // target.
    if (m_Camera) m_Camera->targetTexture = nullptr;
    if (const Ref<RenderTexture> texture = std::exchange(m_RenderTexture, nullptr)) texture->Destroy();
}

// Joins camera, texture and image again. It may run with no scene yet, in which case the texture
// is made and the image stays transparent.
void XGUIStage::UpdateRenderTexture() {
    if (!m_RawImage) return;
    const Vector2 size = m_RawImage->transform()->rect().size();
    // Switches the camera off while its target changes; it comes back below only if m_CameraActive
    // allows it.
    ClearCamera();
    // Fractions are cut, so a width of 300.7 gives 300. The result is read from m_RenderTexture
    // afterwards.
    GetRenderTexture(int(size.x), int(size.y));
    if (m_Camera) {
        m_Camera->targetTexture = isRealScene ? nullptr : m_RenderTexture;
        m_Camera->depth = isRealScene ? kScreenDepth : kTextureDepth;
        m_Camera->sceneObject()->SetActive(m_CameraActive);
    }
    if (m_MainLight) m_MainLight->set_enabled(m_CameraActive);
    m_RawImage->set_texture(m_RenderTexture);
    if (m_SceneSceneObject) {
        Color color = m_RawImage->color();
        // set_rawImage hides an image with alpha 0, and the image appears once there is a scene to
        // show. An alpha other than 0 is left alone.
        if (color.a == 0) {
            color.a = 1;
            m_RawImage->set_color(color);
        }
    }
    if (m_DelayRotateSecond > 0) StartDelayRotate();
}

// Hides the old image, prepares the new one and reconnects the picture. Setting the same image
// again only restarts the rotation delay.
void XGUIStage::set_rawImage(const Ref<RawImage>& image) {
    if (image == m_RawImage) {
        if (image && m_DelayRotateSecond > 0) StartDelayRotate();
        return;
    }
    // A delay under way frees the image it muted.
    EndDelayRotate();
    if (m_RawImage) {
        Color color = m_RawImage->color();
        // An image without a texture draws as a plain coloured rectangle, so it is made
        // transparent as well.
        color.a = 0;
        m_RawImage->set_color(color);
        m_RawImage->set_texture(nullptr);
    }
    m_RawImage = image;
    if (image) {
        Color color = image->color();
        color.a = 0;
        image->set_color(color);
        m_XTouchRotTarget = image->GetOrAddComponent<XTouchRotTarget>();
        // The group's alpha multiplies the image's own, so a fade stopped halfway would leave the
        // picture dim.
        if (const Ref<XAlphaFade> fade = image->GetComponent<XAlphaFade>()) fade->set_enabled(false);
        if (const Ref<CanvasGroup> group = image->GetComponent<CanvasGroup>()) group->set_alpha(1);
        m_XTouchRotTarget->target = nullptr;
    }
    UpdateRenderTexture();
}

void XGUIStage::set_cameraActive(bool active) {
    if (active == m_CameraActive) return;
    m_CameraActive = active;
    if (m_Camera) {
        // A camera that lost its target is connected before it is switched on, so that it does not
        // draw to the screen. A real scene has no target and passes here each time it is turned
        // on.
        if (!m_Camera->targetTexture && active) UpdateRenderTexture();
        m_Camera->sceneObject()->SetActive(active);
    }
    if (m_MainLight) m_MainLight->set_enabled(active);
    if (m_RawImage && m_RenderTexture) {
        m_RawImage->set_texture(active ? m_RenderTexture : nullptr);
        Color color = m_RawImage->color();
        // Without a scene the image stays transparent even when the camera is on.
        color.a = active && m_SceneSceneObject ? 1 : 0;
        m_RawImage->set_color(color);
    }
    OnShown(active, false);
}

// Has its own flag and switches only camera and light. The image keeps its texture and alpha, so
// the last picture stays visible, unlike with set_cameraActive.
void XGUIStage::set_cameraActiveEx(bool active) {
    if (active == m_CameraActiveEx) return;
    m_CameraActiveEx = active;
    if (m_Camera) m_Camera->sceneObject()->SetActive(active);
    if (m_MainLight) m_MainLight->set_enabled(active);
    OnShown(active, true);
}

void XGUIStage::set_isShadows(bool soft) {
    if (soft == m_IsShadows) return;
    m_IsShadows = soft;
    // With no light yet only the flag is stored, and TakeLight applies it when a scene arrives.
    if (m_MainLight) m_MainLight->shadows = soft ? LightShadows::Soft : LightShadows::None;
}

// Does not return early for an unchanged value, so a call also passes the current m_BloomParameter
// on.
void XGUIStage::set_activeBloomQuality(bool active) {
    m_ActiveBloomQuality = active;
    UpdateUIBloomQuality();
}

void XGUIStage::UpdateUIBloomQuality() {
    const Ref<Transform> eye = SceneChild("Camera");
    if (!eye) return;
    const Ref<BloomQuality> bloom = eye->GetOrAddComponent<BloomQuality>();
    bloom->isUI = true;
    bloom->set_bloomActive(m_ActiveBloomQuality);
    OnBloom(*bloom);
    if (const Ref<XImageEffects::BloomPlus> plus = bloom->bloomPlus()) {
        plus->bloomIntensity = m_BloomParameter.bloomIntensity;
        plus->bloomThreshold = m_BloomParameter.bloomThreshold;
        plus->bloomBlurIterations = m_BloomParameter.bloomBlurIterations;
        plus->sepBlurSpread = m_BloomParameter.sepBlurSpread;
    }
    // The simple bloom has fixed values; m_BloomParameter does not reach it.
    if (const Ref<XImageEffects::Bloom> simple = bloom->bloom()) {
        simple->threshold = 0.5f;
        simple->intensity = 0.2f;
        simple->blurSize = 1;
        simple->blurIterations = 1;
        simple->tonemapping = {1, 1, 0.33f};
    }
}

void XGUIStage::UpdateWater() {
    if (!m_SceneSceneObject) return;
    const Ref<Transform> scene = m_SceneSceneObject->transform();
    // The whole scene gets this layer first and the water its own afterwards; the other way round
    // the water would lose its layer.
    EngineExtension::SetLayer(scene, "UIModel", true);
    if (const Ref<FullWater> water = m_SceneSceneObject->GetComponentInChildren<FullWater>()) {
        water->set_enabled(useWater);
        water->disableFog = true;
        water->sceneObject()->set_layer(Layers::Find("Water"));
        // The water reflects and refracts just these two layers, which leaves out the "Water"
        // layer that it is on itself.
        water->reflectLayers = water->refractLayers = LayerBit("UIModel") | LayerBit("ShadowsCast");
        const Ref<UIWaterQuality> quality = water->GetOrAddComponent<UIWaterQuality>();
        quality->water = water;
        quality->RefreshQuality();
    }
    if (const Ref<Transform> plane = scene->Find("ShadowPlane"))
        if (const Ref<MirrorReflection> mirror = plane->GetComponent<MirrorReflection>())
            mirror->set_enabled(useMirror);
}

void XGUIStage::set_backgroundSprite(const Ref<Sprite>& sprite) {
    m_BackgroundSprite = sprite;
    UpdateBackgroundSprite();
}

void XGUIStage::set_backgroundXImage(const Ref<XImage>& image) {
    if (image == m_BackgroundXImage) return;
    m_BackgroundXImage = image;
    UpdateBackgroundSprite();
}

// An XImage takes precedence over the plain sprite. Its present sprite is copied at once, and the
// callback copies again when the image completes a later load.
void XGUIStage::UpdateBackgroundSprite() {
    if (!m_BackgroundSpriteRenderer) return;
    if (const Ref<XImage> image = m_BackgroundXImage) {
        m_BackgroundSpriteRenderer->sprite = image->sprite();
        // The image can outlive the stage. With a strong reference its callback would keep the
        // stage alive.
        const WeakRef<XGUIStage> self(this);
        image->onComplete = [self, image] {
            const Ref<XGUIStage> stage = self.Lock();
            if (stage && stage->m_BackgroundSpriteRenderer && image)
                stage->m_BackgroundSpriteRenderer->sprite = image->sprite();
        };
    } else {
        m_BackgroundSpriteRenderer->sprite = m_BackgroundSprite;
    }
}

void XGUIStage::UpdateCameraCurveMotion(int curveId, bool isBack, float time) {
    const Ref<Transform> eye = SceneChild("Camera");
    if (!eye) return;
    // The first call remembers the pose and later calls return to it, so motions do not add up. If
    // a curve takes the camera from z = -5 to z = -3, the next one starts at -5 again.
    if (orginalCameraPos == kNotRemembered)
        orginalCameraPos = eye->localPosition();
    else
        eye->set_localPosition(orginalCameraPos);
    if (orginalCameraAngel == kNotRemembered)
        orginalCameraAngel = eye->localEulerAngles();
    else
        eye->set_localEulerAngles(orginalCameraAngel);
    const Ref<CurveMotion> motion = eye->GetOrAddComponent<CurveMotion>();
    motion->curveType = CurveMotion::CurveType::D3;
    motion->isResetPosWhenDisable = true;
    motion->enableRotate = true;
    // Curve, direction and time are all set before Play starts the motion.
    motion->SetSportData(curveId);
    motion->isBack = isBack;
    motion->totalTime = time;
    motion->Play();
}

void XGUIStage::OnEnable() {
    const Ref<Transform> eye = SceneChild("Camera");
    if (!eye) return;
    if (orginalCameraPos == kNotRemembered) orginalCameraPos = eye->localPosition();
    if (orginalCameraAngel == kNotRemembered) orginalCameraAngel = eye->localEulerAngles();
}

// Forgetting the pose makes the next OnEnable read it from the camera again. Without a scene there
// would be nothing to read, so the stored values stay.
void XGUIStage::OnDisable() {
    if (m_SceneSceneObject) orginalCameraPos = orginalCameraAngel = kNotRemembered;
}

void XGUIStage::StartDelayRotate() {
    // Frees the image muted before and stops its timer, so that only one delay runs.
    EndDelayRotate();
    // Kept apart from m_RawImage, which may have changed by the time the delay ends.
    m_MutedImage = m_RawImage;
    m_MutedImage->set_raycastTarget(false);
    m_DelayRoutine = StartRoutine(DelayRotate(m_DelayRotateSecond), "DelayRotate");
}

void XGUIStage::EndDelayRotate() {
    StopRoutine(m_DelayRoutine);
    // The exchange makes sure an image is freed once, whether the delay ran out or was cut short.
    if (const Ref<RawImage> muted = std::exchange(m_MutedImage, nullptr))
        if (muted) muted->set_raycastTarget(true);
}

Routine XGUIStage::DelayRotate(int seconds) {
    co_await Seconds(float(seconds));
    if (const Ref<RawImage> muted = std::exchange(m_MutedImage, nullptr))
        if (muted) muted->set_raycastTarget(true);
}

// Clicks come through the given graphic or, without one, through the stage's image. ClearScene
// drops the callback, so one set before a new scene arrives has to be set again.
void XGUIStage::SetClickAvatar(const Callback<void(std::string name)>& callback, const Ref<Graphic>& raycastGraphic) {
    if (callback == m_OnClickAvatar) return;
    m_OnClickAvatar = callback;
    const Ref<Graphic> graphic = raycastGraphic ? raycastGraphic : Ref<Graphic>(m_RawImage);
    if (!graphic) return;
    // OnClick needs the same graphic to turn the pointer position into a point in the picture.
    m_ClickGraphic = graphic;
    if (callback) {
        graphic->GetOrAddComponent<XTouchClick>()->onClick = {this, &XGUIStage::OnClick};
    } else if (const Ref<XTouchClick> click = graphic->GetComponent<XTouchClick>()) {
        click->Destroy();
    }
}

void XGUIStage::OnClick(Ref<PointerEvent> event) {
    if (!m_CameraActive || !m_Camera || !m_OnClickAvatar) return;
    // Correct as it stands for a real scene, where the camera covers the screen; a texture
    // replaces it below.
    Vector3 viewport(event->position.x / float(Screen::width()), event->position.y / float(Screen::height()), 0);
    // On a texture, the point inside the picture, which need not cover the screen.
    const Ref<Graphic> graphic = m_ClickGraphic ? m_ClickGraphic : Ref<Graphic>(m_RawImage);
    if (!isRealScene && graphic) {
        const Ref<Transform> rect = graphic->transform();
        const Ref<Canvas> canvas = graphic->canvas();
        Vector2 local;
        if (!RectGeometry::ScreenPointToLocalPoint(rect, event->position, canvas ? canvas->eventCamera() : nullptr,
                                                   local))
            return;
        const Rect area = rect->rect();
        // The rect's own origin is taken off first. With x = -150 and width 300, a local x of 0
        // gives 150 / 300 = 0.5, the middle of the picture.
        viewport = Vector3((local.x - area.x) / area.width, (local.y - area.y) / area.height, 0);
    }
    // Only objects on the default raycast layers can be hit, and the callback gets the name of the
    // object struck.
    if (Physics::Raycast(m_Camera->ViewportPointToRay(viewport), tempRaycastHit, Physics::kUnlimited,
                         Physics::kDefaultLayers))
        m_OnClickAvatar(tempRaycastHit.transform()->sceneObject()->name());
}

void XGUIStage::OnDestroy() {
    mbAwake = false;
    onSceneLoadFinish = nullptr;
    // The muted image may live on after the stage, so it gets its raycast target back.
    EndDelayRotate();
}

} // namespace XGUI
