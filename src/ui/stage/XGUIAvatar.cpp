#include "ui/stage/XGUIAvatar.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "avatar/world/EntityAvatarPartStatic.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "avatar/world/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/base/Strings.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Waits.h"
#include "engine/tween/Tweens.h"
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
#include "ui/views/TemplateLoader.h"
#include "ui/widgets/XAlphaFade.h"

using namespace Engine;
using namespace AssetManagement;
using BigWorld::XAvatarPart;

namespace XGUI {
namespace {

constexpr Vector3 kUnset = {-999, -999, -999};
constexpr Vector3 kNotRemembered = {-1, -1, -1};
constexpr float kStackX = -5000;
constexpr float kStackGap = 50;
constexpr int kTextureDepth = 2;
constexpr int kScreenDepth = 1;

struct Stages {
    Ref<Transform> root;
    Ref<XGUIAvatar::StageList> live = New<XGUIAvatar::StageList>();
};
EngineStatic<Stages> s_Stages;

/// None once the pools are gone.
Ref<SceneObjectPool> Pool(const char* name) {
    const Ref<GopManager> pools = Frame::isShuttingDown() ? nullptr : GopManager::Instance();
    return pools ? pools->TryGet(name) : nullptr;
}

int LayerBit(const char* name) {
    return 1 << (Layers::Find(name) & 31);
}

} // namespace

Vector3 XGUIAvatar::lightDirction = {32.81f, 52, 32.02f};
const Matrix4x4 XGUIAvatar::s_ArtLightEnv = Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
int XGUIAvatar::s_run_tag = 1;

int XGUIAvatar::s_move_hash() {
    static const int hash = Animator::Hash("move");
    return hash;
}

Ref<Transform> XGUIAvatar::s_GUIAvatarRoot() {
    Ref<Transform>& root = s_Stages->root;
    if (!root) {
        const Ref<SceneObject> object = SceneObject::Create("XGUIAvatar");
        object->KeepAcrossScenes();
        root = object->transform();
    }
    return root;
}

Ref<XGUIAvatar::StageList> XGUIAvatar::s_XGUIAvatars() {
    return s_Stages->live;
}

// The stages and their stack.

Ref<XGUIAvatar> XGUIAvatar::Get() {
    const Ref<SceneObjectPool> pool = Pool(GopManager::GUIAvatarRoot);
    while (const Ref<SceneObject> pooled = pool ? pool->Get("root") : nullptr) {
        const Ref<XGUIAvatar> stage = pooled->GetComponent<XGUIAvatar>();
        // A root of another kind of stage goes back for that kind.
        if (!stage) {
            pool->Release(pooled, "root");
            break;
        }
        pooled->SetActive(true);
        pooled->transform()->SetParent(s_GUIAvatarRoot(), true);
        stage->mAwake();
        s_XGUIAvatars()->Add(stage);
        return stage;
    }
    const Ref<SceneObject> object = SceneObject::Create();
    object->transform()->SetParent(s_GUIAvatarRoot(), true);
    object->set_name("UIAvatar-" + std::to_string(object->instanceId()));
    const Ref<XGUIAvatar> stage = object->AddComponent<XGUIAvatar>();
    stage->mAwake();
    s_XGUIAvatars()->Add(stage);
    return stage;
}

void XGUIAvatar::Release(const Ref<XGUIAvatar>& avatar) {
    const Ref<SceneObjectPool> pool = Pool(GopManager::GUIAvatarRoot);
    avatar->Clear();
    // A stage that already waits in the pool is not queued twice.
    if (!pool || !s_XGUIAvatars()->Contains(avatar)) return;
    pool->Release(avatar->sceneObject(), "root");
    s_XGUIAvatars()->Remove(avatar);
    ReCalcAvatarBounds();
}

void XGUIAvatar::ReCalcAvatarBounds() {
    float height = 0;
    for (const Ref<XGUIAvatar>& stage : std::vector(s_XGUIAvatars()->items)) {
        if (!stage || !stage->m_SceneSceneObject) continue;
        stage->transform()->set_position({kStackX, height, 0});
        height += (stage->m_Bounds ? stage->m_Bounds->bounds.size().y : 0) + kStackGap;
    }
}

int XGUIAvatar::ReCalcAvatarNum() {
    int count = 0;
    for (const Ref<XGUIAvatar>& stage : std::vector(s_XGUIAvatars()->items)) {
        const Ref<Camera> camera = stage ? stage->SceneCamera() : nullptr;
        if (camera && camera->isActiveAndEnabled()) ++count;
    }
    return count;
}

void XGUIAvatar::mAwake() {
    if (mbAwake) return;
    mbAwake = true;
    m_Transform = transform();
    m_SceneRoot = SceneObject::Create("SceneRoot")->transform();
    m_SceneRoot->SetParent(m_Transform, false);
    m_AvatarTs = SceneObject::Create("XAvatar")->transform();
    m_PivotTs = SceneObject::Create("Pivot")->transform();
    m_PivotTs->SetParent(m_AvatarTs, false);
    m_XAvatar = m_PivotTs->sceneObject()->AddComponent<BigWorld::XAvatar>();
    m_XAvatar->layer = Layers::Find("ShadowsCast");
    m_XAvatar->avatarType = BigWorld::XAvatar::AvatarType::UI;
    m_AvatarTs->SetParent(m_Transform, true);
    m_BloomParameter = BloomParameter();
    InitXAvatar();
    m_Transform->set_eulerAngles({0, 180, 0});
}

void XGUIAvatar::Clear() {
    if (m_TemplateLoader) m_TemplateLoader->Clear();
    GetRenderTexture(0, 0);
    ClearScene(true);
    ClearAvatar();
    StopAllRoutines();
    EndDelayRotate();
    isRealScene = false;
    m_IsShadows = true;
    useWater = true;
    useMirror = false;
    useHdr = true;
    orginalCameraPos = orginalCameraAngel = kNotRemembered;
    // The next holder starts without the released screen's functions and effect.
    onSceneLoadFinish = nullptr;
    onPartLoadDone = nullptr;
    onPosChange = nullptr;
    m_EffectTemplate.clear();
}

void XGUIAvatar::ClearScene(bool all) {
    m_MainLight = nullptr;
    m_ArtAvatarTs = nullptr;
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
        const Ref<SceneObjectPool> pool = Pool(GopManager::GUIAvatarScene);
        if (pool && scene) pool->Release(scene, m_CurSceneAssetName.value_or(""));
        m_CurSceneAssetName = std::nullopt;
    }
    if (!all) return;
    m_SceneAssetName = std::nullopt;
    m_BackgroundSprite = nullptr;
    if (m_BackgroundXImage) m_BackgroundXImage->onComplete = nullptr;
    m_BackgroundXImage = nullptr;
}

void XGUIAvatar::ClearCamera() {
    if (!m_Camera) return;
    m_Camera->targetTexture = nullptr;
    m_Camera->sceneObject()->SetActive(false);
}

Ref<Transform> XGUIAvatar::SceneChild(const std::string& name) const {
    return m_SceneSceneObject ? m_SceneSceneObject->transform()->Find(name) : nullptr;
}

Ref<Camera> XGUIAvatar::SceneCamera() const {
    const Ref<Transform> child = SceneChild("Camera");
    return child ? child->GetComponent<Camera>() : nullptr;
}

// The display scene.

void XGUIAvatar::set_sceneAssetName(const std::optional<std::string>& name) {
    orginalCameraPos = orginalCameraAngel = kNotRemembered;
    if (name != m_SceneAssetName) {
        isSceneLoadComplete = false;
        m_SceneAssetName = name;
        StartRoutine(LoadSceneRoutine(name.value_or("")), "LoadSceneRoutine");
    } else if (isSceneLoadComplete) {
        onSceneLoadFinish();
    }
}

Routine XGUIAvatar::LoadSceneRoutine(std::string assetName) {
    if (m_SceneAssetName != assetName) co_return;
    const Ref<XGUIAvatar> self(this);
    if (const Ref<SceneObjectPool> pool = Pool(GopManager::GUIAvatarScene)) {
        if (const Ref<SceneObject> pooled = pool->Get(assetName)) {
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
        XLogger::WARNING("XGUIAvatar::LoadSceneRoutine " + assetName + ": " + loader->Error());
        co_return;
    }
    ClearScene(false);
    const Ref<SceneObject> instance = loader->Instantiate<SceneObject>(m_SceneRoot);
    if (!instance) {
        XLogger::WARNING("XGUIAvatar::LoadSceneRoutine " + assetName + " is not a template");
        co_return;
    }
    InitAvatarScene(instance);
    onSceneLoadFinish();
}

void XGUIAvatar::InitAvatarScene(const Ref<SceneObject>& go) {
    isSceneLoadComplete = true;
    m_SceneSceneObject = go;
    m_CurSceneAssetName = m_SceneAssetName;
    go->SetActive(true);
    go->transform()->set_localPosition(Vector3::zero());
    OnSceneLoadComplete();
}

void XGUIAvatar::OnSceneLoadComplete() {
    if (m_SceneRoot && m_SceneSceneObject) {
        const Ref<Transform> scene = m_SceneSceneObject->transform();
        m_Bounds = m_SceneSceneObject->GetComponent<BoundsObject>();
        if (!m_Bounds) {
            XLogger::ERROR("XGUIAvatar::OnSceneLoadComplete  BoundsObject is null  展示包围盒是空的！");
            scene->set_position(Vector3::zero());
            m_Bounds = m_SceneSceneObject->AddComponent<BoundsObject>();
            scene->set_localPosition(Vector3::zero());
        }
        m_Camera = SceneCamera();
        if (!m_Camera) {
            XLogger::ERROR("XGUIAvatar::OnSceneLoadComplete  Camera is null  展示相机是空的！");
        } else {
            const Ref<Transform> eye = m_Camera->transform();
            m_SceneCameraPos = eye->localPosition();
            m_SceneCameraAngles = eye->localEulerAngles();
            m_SceneCameraFar = m_Camera->farClipPlane;
            m_Camera->sceneObject()->set_tag("Untagged");
            m_Camera->allowHDR = useHdr;
            m_Camera->GetOrAddComponent<CameraNotFog>();
            m_Camera->sceneObject()->SetActive(m_CameraActive);
            m_Camera->GetOrAddComponent<CameraRendererAmbient>();
        }
        const Ref<Transform> anchor = scene->Find("Avatar");
        set_artAvatarTs(anchor ? anchor : m_AvatarTs);
        TakeLight(scene);
        const Ref<Transform> background = scene->Find("BackgroundRenderer");
        m_BackgroundSpriteRenderer = background ? background->GetComponent<SpriteRenderer>() : nullptr;
        UpdateUIBloomQuality();
        UpdateWater();
    }
    UpdateAvatarCustomLight();
    ReCalcAvatarBounds();
    UpdateRenderTexture();
    UpdateBackgroundSprite();
    if (!m_EffectTemplate.empty()) UpdateEffect();
}

void XGUIAvatar::TakeLight(const Ref<Transform>& scene) {
    Ref<Transform> holder = scene->Find("ShadowsLight");
    if (!holder) {
        holder = SceneObject::Create("ShadowsLight")->transform();
        holder->sceneObject()->AddComponent<Light>();
        holder->SetParent(scene, false);
        holder->set_localEulerAngles(lightDirction);
    }
    m_MainLight = holder->GetOrAddComponent<Light>();
    m_MainLight->shadows = LightShadows::Hard;
    m_MainLight->cullingMask = LayerBit("ShadowsCast");
    const Ref<XProjShadow> shadow = XProjShadow::gui();
    if (shadow) shadow->SetLight(m_MainLight);
    m_MainLight->shadows = m_IsShadows ? LightShadows::Soft : LightShadows::None;
    const Ref<Transform> direction = scene->Find("ShadowsDir");
    const Vector3 angles = (direction ? direction : holder)->eulerAngles();
    if (shadow) shadow->SetDiraction(angles.x, angles.y, angles.z);
}

void XGUIAvatar::SetSceneState(bool active) {
    if (m_SceneSceneObject) m_SceneSceneObject->SetActive(active);
}

// The picture.

Ref<RenderTexture> XGUIAvatar::GetRenderTexture(int width, int height) {
    if (width == 0 || height == 0) {
        ReleaseRenderTexture();
        return nullptr;
    }
    const int scale = textureScaleBar;
    if (m_RenderTexture && (m_RenderTexture->width() != width * scale || m_RenderTexture->height() != height * scale))
        ReleaseRenderTexture();
    if (m_RenderTexture) return m_RenderTexture;
    if (isRealScene) return nullptr;
    RenderTextureDescriptor descriptor = m_TexDescriptor;
    descriptor.width = width * scale;
    descriptor.height = height * scale;
    if (descriptor.width <= 0 || descriptor.height <= 0)
        Fail("The stage {0} cannot have a texture of {1} x {2}", sceneObject()->name(), descriptor.width,
             descriptor.height);
    m_RenderTexture = RenderTexture::GetTemporary(descriptor);
    m_RenderTexture->set_name("XGUIAvatar1");
    return m_RenderTexture;
}

void XGUIAvatar::ReleaseRenderTexture() {
    if (m_Camera) m_Camera->targetTexture = nullptr;
    if (const Ref<RenderTexture> texture = std::exchange(m_RenderTexture, nullptr)) texture->Destroy();
}

void XGUIAvatar::UpdateRenderTexture() {
    if (!m_RawImage) return;
    const Vector2 size = m_RawImage->transform()->rect().size();
    ClearCamera();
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
        if (color.a == 0) {
            color.a = 1;
            m_RawImage->set_color(color);
        }
    }
    if (m_DelayRotateSecond > 0) StartDelayRotate();
}

void XGUIAvatar::set_rawImage(const Ref<RawImage>& image) {
    if (image == m_RawImage) {
        if (image && m_DelayRotateSecond > 0) StartDelayRotate();
        return;
    }
    // A delay under way frees the image it muted.
    EndDelayRotate();
    if (m_RawImage) {
        Color color = m_RawImage->color();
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
        if (const Ref<XAlphaFade> fade = image->GetComponent<XAlphaFade>()) fade->set_enabled(false);
        if (const Ref<CanvasGroup> group = image->GetComponent<CanvasGroup>()) group->set_alpha(1);
        m_XTouchRotTarget->target = nullptr;
    }
    UpdateRenderTexture();
}

void XGUIAvatar::SetProjShadowCentre(bool active) {
    const Ref<XProjShadow> shadow = XProjShadow::gui();
    if (!shadow) return;
    if (active)
        shadow->centerTransform = m_AvatarTs;
    else if (shadow->centerTransform == m_AvatarTs)
        shadow->centerTransform = nullptr;
}

void XGUIAvatar::set_cameraActive(bool active) {
    if (active == m_CameraActive) return;
    m_CameraActive = active;
    if (m_Camera) {
        if (!m_Camera->targetTexture && active) UpdateRenderTexture();
        m_Camera->sceneObject()->SetActive(active);
    }
    if (m_MainLight) m_MainLight->set_enabled(active);
    if (m_RawImage && m_RenderTexture) {
        m_RawImage->set_texture(active ? m_RenderTexture : nullptr);
        Color color = m_RawImage->color();
        color.a = active && m_SceneSceneObject ? 1 : 0;
        m_RawImage->set_color(color);
    }
    SetProjShadowCentre(active);
}

void XGUIAvatar::set_cameraActiveEx(bool active) {
    if (active == m_CameraActiveEx) return;
    m_CameraActiveEx = active;
    if (m_Camera) m_Camera->sceneObject()->SetActive(active);
    if (m_MainLight) m_MainLight->set_enabled(active);
    SetProjShadowCentre(active);
}

void XGUIAvatar::set_isShadows(bool soft) {
    if (soft == m_IsShadows) return;
    m_IsShadows = soft;
    if (m_MainLight) m_MainLight->shadows = soft ? LightShadows::Soft : LightShadows::None;
}

void XGUIAvatar::set_activeBloomQuality(bool active) {
    m_ActiveBloomQuality = active;
    UpdateUIBloomQuality();
}

void XGUIAvatar::UpdateUIBloomQuality() {
    const Ref<Transform> eye = SceneChild("Camera");
    if (!eye) return;
    const Ref<BloomQuality> bloom = eye->GetOrAddComponent<BloomQuality>();
    bloom->isUI = true;
    bloom->set_bloomActive(m_ActiveBloomQuality);
    if (const Ref<XImageEffects::BloomPlus> plus = bloom->bloomPlus()) {
        plus->bloomIntensity = m_BloomParameter.bloomIntensity;
        plus->bloomThreshold = m_BloomParameter.bloomThreshold;
        plus->bloomBlurIterations = m_BloomParameter.bloomBlurIterations;
        plus->sepBlurSpread = m_BloomParameter.sepBlurSpread;
    }
    if (const Ref<XImageEffects::Bloom> simple = bloom->bloom()) {
        simple->threshold = 0.5f;
        simple->intensity = 0.2f;
        simple->blurSize = 1;
        simple->blurIterations = 1;
        simple->tonemapping = {1, 1, 0.33f};
    }
}

void XGUIAvatar::UpdateWater() {
    if (!m_SceneSceneObject) return;
    const Ref<Transform> scene = m_SceneSceneObject->transform();
    EngineExtension::SetLayer(scene, "UIModel", true);
    if (const Ref<FullWater> water = m_SceneSceneObject->GetComponentInChildren<FullWater>()) {
        water->set_enabled(useWater);
        water->disableFog = true;
        water->sceneObject()->set_layer(Layers::Find("Water"));
        water->reflectLayers = water->refractLayers = LayerBit("UIModel") | LayerBit("ShadowsCast");
        const Ref<UIWaterQuality> quality = water->GetOrAddComponent<UIWaterQuality>();
        quality->water = water;
        quality->RefreshQuality();
    }
    if (const Ref<Transform> plane = scene->Find("ShadowPlane"))
        if (const Ref<MirrorReflection> mirror = plane->GetComponent<MirrorReflection>())
            mirror->set_enabled(useMirror);
}

void XGUIAvatar::set_backgroundSprite(const Ref<Sprite>& sprite) {
    m_BackgroundSprite = sprite;
    UpdateBackgroundSprite();
}

void XGUIAvatar::set_backgroundXImage(const Ref<XImage>& image) {
    if (image == m_BackgroundXImage) return;
    m_BackgroundXImage = image;
    UpdateBackgroundSprite();
}

void XGUIAvatar::UpdateBackgroundSprite() {
    if (!m_BackgroundSpriteRenderer) return;
    if (const Ref<XImage> image = m_BackgroundXImage) {
        m_BackgroundSpriteRenderer->sprite = image->sprite();
        const WeakRef<XGUIAvatar> self(this);
        image->onComplete = [self, image] {
            const Ref<XGUIAvatar> stage = self.Lock();
            if (stage && stage->m_BackgroundSpriteRenderer && image)
                stage->m_BackgroundSpriteRenderer->sprite = image->sprite();
        };
    } else {
        m_BackgroundSpriteRenderer->sprite = m_BackgroundSprite;
    }
}

void XGUIAvatar::UpdateCameraCurveMotion(int curveId, bool isBack, float time) {
    const Ref<Transform> eye = SceneChild("Camera");
    if (!eye) return;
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
    motion->SetSportData(curveId);
    motion->isBack = isBack;
    motion->totalTime = time;
    motion->Play();
}

void XGUIAvatar::OnEnable() {
    const Ref<Transform> eye = SceneChild("Camera");
    if (!eye) return;
    if (orginalCameraPos == kNotRemembered) orginalCameraPos = eye->localPosition();
    if (orginalCameraAngel == kNotRemembered) orginalCameraAngel = eye->localEulerAngles();
}

void XGUIAvatar::OnDisable() {
    if (m_SceneSceneObject) orginalCameraPos = orginalCameraAngel = kNotRemembered;
}

void XGUIAvatar::OnDestroy() {
    mbAwake = false;
    onSceneLoadFinish = nullptr;
    onPartLoadDone = nullptr;
    onPosChange = nullptr;
    EndDelayRotate();
    if (const Ref<StageList> live = s_Stages.IfMade() ? s_Stages->live : nullptr) live->Remove(this);
}

// The model.

void XGUIAvatar::InitXAvatar() {
    m_XAvatar->onPartComplete.Add(this, &XGUIAvatar::onPartComplete);
    m_XAvatar->onPartUninstall.Add(this, &XGUIAvatar::onPartUninstall);
}

void XGUIAvatar::SetAvatarInfo(const AvatarPartInfo& partInfo, const std::string& /*fileName*/) {
    if (m_XTouchRotTarget && m_XTouchRotTarget->target) Tweens::Kill(m_XTouchRotTarget->target, false);
    const Ref<XAvatarPart> part = m_XAvatar->AddPart(partInfo.partType);
    if (partInfo.partType == BigWorld::XAvatar::bodyType) {
        if (const Ref<BigWorld::XAvatarBodyPart> body = part.As<BigWorld::XAvatarBodyPart>()) {
            body->set_bodyAssetName(partInfo.meshAssetName);
            body->set_hairAssetName(partInfo.hairAssetName);
            body->set_faceAssetName(partInfo.faceAssetName);
            body->set_handAssetName(partInfo.handAssetName);
            body->set_legAssetName(partInfo.legAssetName);
            body->set_armorAssetName(partInfo.armorAssetName);
        }
    }
    part->set_assetName(partInfo.sklAssetName);
    part->set_parentPartType(partInfo.attachPartType);
    part->set_parentBoneName(partInfo.attachBoneName);
    part->isStaticUI = partInfo.isStaticUI;
    if (!partInfo.animatorController.empty()) part->set_animationAssetName(partInfo.animatorController);
}

void XGUIAvatar::onPartComplete(Ref<XAvatarPart> part) {
    const Ref<Transform> model = part->transform();
    if (!model) return;
    if (part->partType() == BigWorld::XAvatar::bodyType) {
        UpdateAvatarTransform();
        UpdateUIBoneTransform();
        UpdateAvatarCustomLight();
        if (m_AvatarTs) {
            const Ref<XGUIAvatarAnimationQueue> queue = m_AvatarTs->GetOrAddComponent<XGUIAvatarAnimationQueue>();
            queue->animation = model->GetComponent<Animator>();
        }
        if (const Ref<SpringBones> springs = model->GetComponent<SpringBones>()) springs->set_enabled(true);
    }
    if (part->transform() && BigWorld::XAvatar::typeToTag()->ContainsKey(part->partType())) {
        Anim_InitPartAnimator(part);
        Anim_PlayStand(1);
    }
    if (part->isStaticUI && part->transform())
        part->transform()->GetOrAddComponent<BigWorld::EntityAvatarPartStatic>()->SetStatic(true);
    onPartLoadDone(part->partType());
}

void XGUIAvatar::onPartUninstall(Ref<XAvatarPart> part) {
    // The model goes to the shared pool: it must not stay pinned to this stage.
    if (const Ref<Transform> model = part->transform())
        if (const Ref<BigWorld::EntityAvatarPartStatic> pin = model->GetComponent<BigWorld::EntityAvatarPartStatic>())
            pin->DestroyImmediate();
    Anim_UnInitPartAnimator(part->partType());
    Anim_PlayStand(1);
}

void XGUIAvatar::ClearAvatar() {
    if (!m_XAvatar) return;
    for (const Ref<XAvatarPart>& part : m_XAvatar->Parts()) {
        if (!part->isStaticUI || !part->transform()) continue;
        // A part flagged after it loaded, or still loading its skins, has no pin.
        if (const Ref<BigWorld::EntityAvatarPartStatic> pin =
                part->transform()->GetComponent<BigWorld::EntityAvatarPartStatic>()) {
            pin->SetStatic(false);
            pin->DestroyImmediate();
        }
    }
    m_XAvatar->Clear();
}

void XGUIAvatar::set_uiPosistion(Vector3 position) {
    m_UIPosistion = position;
    UpdateAvatarTransform();
}

void XGUIAvatar::set_uiRotation(Vector3 angles) {
    m_UIRotation = angles;
    UpdateAvatarTransform();
}

void XGUIAvatar::set_uiScale(Vector3 scale) {
    m_UIScale = scale;
    UpdateAvatarTransform();
}

void XGUIAvatar::SetAvatarTransform(Vector3 pos, Vector3 rot, Vector3 scale) {
    m_UIPosistion = pos;
    m_UIRotation = rot;
    m_UIScale = scale;
    UpdateAvatarTransform();
}

void XGUIAvatar::set_artAvatarTs(const Ref<Transform>& anchor) {
    m_ArtAvatarTs = anchor;
    if (anchor) UpdateAvatarTransform();
}

void XGUIAvatar::UpdateAvatarTransform() {
    if (!m_ArtAvatarTs || !m_AvatarTs) return;
    m_AvatarTs->set_localPosition(
        m_UIPosistion != kUnset ? m_UIPosistion : m_Transform->InverseTransformPoint(m_ArtAvatarTs->position()));
    m_AvatarTs->set_localEulerAngles(m_UIRotation != kUnset ? m_UIRotation : m_ArtAvatarTs->localEulerAngles());
    if (!iscombination) m_AvatarTs->set_localScale(m_UIScale != kUnset ? m_UIScale : m_ArtAvatarTs->localScale());
    if (const Ref<XProjShadow> shadow = XProjShadow::gui()) shadow->centerTransform = m_AvatarTs;
    if (m_XTouchRotTarget) m_XTouchRotTarget->target = m_PivotTs;
    onPosChange();
}

void XGUIAvatar::set_uiSpeciallyBoneName(const std::string& name) {
    if (name == m_UISpeciallyBoneName) return;
    m_UISpeciallyBoneName = name;
    UpdateUIBoneTransform();
}

void XGUIAvatar::UpdateUIBoneTransform() {
    if (uiBoneName.empty() || !m_PivotTs) return;
    Vector3 position, angles, scale = Vector3::one();
    if (const Ref<XAvatarPart> body = m_XAvatar->GetPart(0)) {
        Ref<Transform> bone = m_UISpeciallyBoneName.empty() ? nullptr : body->GetBone(m_UISpeciallyBoneName);
        if (!bone) bone = body->GetBone(uiBoneName);
        if (bone) {
            position = bone->localPosition();
            angles = bone->localEulerAngles();
            scale = bone->localScale();
        }
    }
    m_PivotTs->set_localPosition(position);
    m_PivotTs->set_localEulerAngles(angles);
    m_PivotTs->set_localScale(iscombination ? Vector3::one() : scale);
}

void XGUIAvatar::UpdateAvatarCustomLight() {
    if (!m_Camera) return;
    const Vector3 local = s_ArtLightEnv.MultiplyVector(Quaternion::Euler(avatarLightDir) * Vector3::forward());
    const Quaternion rotation = Quaternion::LookRotation(m_Camera->transform()->TransformDirection(local));
    if (m_MainLight) m_MainLight->transform()->set_rotation(rotation);
    const Vector3 angles = rotation.eulerAngles();
    m_XAvatar->effects.Material_SetLightDir(angles.x, angles.y, angles.z, true);
}

void XGUIAvatar::SetMulityColors(uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3) {
    XUtility::UintToColor(colorNum1, color1);
    XUtility::UintToColor(colorNum2, color2);
    XUtility::UintToColor(colorNum3, color3);
    if (m_XAvatar) m_XAvatar->effects.Material_SetMulityColors(color1, color2, color3);
}

void XGUIAvatar::SetHairColor(uint32_t colorNum) {
    XUtility::UintToColor(colorNum, color1);
    if (m_XAvatar) m_XAvatar->effects.Material_SetHairColor(color1);
}

void XGUIAvatar::SetSaturation(int saturation) {
    if (m_XAvatar) m_XAvatar->effects.Material_SetSaturation(saturation, -1);
}

void XGUIAvatar::SetPartScale(int partType, float scale) {
    if (!m_XAvatar || !m_AvatarTs) return;
    const Vector3 rootScale = m_AvatarTs->localScale();
    m_AvatarTs->set_localScale(Vector3::one());
    const Ref<XAvatarPart> part = m_XAvatar->GetPart(partType);
    if (const Ref<Transform> model = part ? part->transform() : nullptr) {
        const Ref<Transform> parent = model->parent();
        model->SetParent(m_Transform, true);
        model->set_localScale({scale, scale, scale});
        model->SetParent(parent, true);
    }
    m_AvatarTs->set_localScale(rootScale);
}

void XGUIAvatar::PlayAnim(int /*animNum*/, int /*partType*/) {}

void XGUIAvatar::SetOtherAvatarInfo(const std::string& /*info*/) {}

// Animation.

bool XGUIAvatar::Anim_ValidAmiator(const Ref<Animator>& animator) {
    return animator && animator->isActiveAndEnabled() && animator->controller() && animator->isInitialized();
}

template <class Action> void XGUIAvatar::Anim_ForEach(int tag, Action action) {
    if (!m_MainAvatarAnimators) return;
    const Ref<BigWorld::XAvatar::TagMap> tags = BigWorld::XAvatar::typeToTag();
    for (const int partType : m_MainAvatarAnimators->Keys()) {
        const Ref<Animator>* held = m_MainAvatarAnimators->Find(partType);
        const Ref<Animator> animator = held ? *held : nullptr;
        const int* bits = tags->Find(partType);
        if (!bits || *bits == 0) continue;
        if (tag != -1 && (*bits & ~tag) != 0) continue;
        if (Anim_ValidAmiator(animator)) action(*animator);
    }
}

void XGUIAvatar::Anim_InitPartAnimator(const Ref<XAvatarPart>& part) {
    const Ref<Animator> animator = part->transform()->GetComponent<Animator>();
    if (!animator) return;
    animator->cullingMode = Animator::CullingMode::AlwaysAnimate;
    animator->set_enabled(true);
    if (!m_MainAvatarAnimators) m_MainAvatarAnimators = New<AnimatorMap>();
    (*m_MainAvatarAnimators)[part->partType()] = animator;
}

void XGUIAvatar::Anim_UnInitPartAnimator(int partType) {
    if (m_MainAvatarAnimators) m_MainAvatarAnimators->Remove(partType);
}

void XGUIAvatar::Anim_SetInteger(int id, int value, int tag) {
    if (!m_XAvatar) return;
    Anim_ForEach(tag, [&](Animator& animator) { animator.SetInteger(id, value); });
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_SetTrigger(int id, int tag) {
    if (!m_XAvatar) return;
    Anim_ForEach(tag, [&](Animator& animator) { animator.SetTrigger(id); });
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_SetBool(int id, bool value, int tag) {
    if (!m_XAvatar) return;
    Anim_ForEach(tag, [&](Animator& animator) { animator.SetBool(id, value); });
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_SetFloat(int id, float value, int tag) {
    if (!m_XAvatar) return;
    Anim_ForEach(tag, [&](Animator& animator) { animator.SetFloat(id, value); });
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_SetTriggerInteger(int trigger, int integer, int integerValue, int tag) {
    if (!m_XAvatar) return;
    Anim_ForEach(tag, [&](Animator& animator) {
        animator.SetTrigger(trigger);
        animator.SetInteger(integer, integerValue);
    });
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_PlayQueue(const std::string& str, int tag) {
    if (!m_XAvatar) return;
    const Ref<XGUIAvatarAnimationQueue> queue =
        m_AvatarTs ? m_AvatarTs->GetComponent<XGUIAvatarAnimationQueue>() : nullptr;
    if (queue) {
        Anim_ForEach(tag, [&](Animator& animator) {
            queue->animation = Ref<Animator>(&animator);
            queue->PlayAnimation(str);
        });
    }
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_SetSpeed(float speed, int tag) {
    if (!m_XAvatar) return;
    Anim_ForEach(tag, [&](Animator& animator) { animator.speed = speed; });
}

void XGUIAvatar::Anim_SetUpdateMode(Animator::UpdateMode mode, int tag) {
    Anim_ForEach(tag, [&](Animator& animator) { animator.updateMode = mode; });
}

void XGUIAvatar::Anim_PlayAnim(const std::string& name, int tag) {
    if (!m_XAvatar || name.empty()) return;
    Anim_ForEach(tag, [&](Animator& animator) { animator.Play(name); });
}

void XGUIAvatar::Anim_PlayStand(int tag) {
    Anim_SetInteger(s_move_hash(), 0, tag);
}

void XGUIAvatar::Anim_PlayRun(int tag) {
    s_run_tag = tag;
    Anim_SetInteger(s_move_hash(), 1, tag);
}

void XGUIAvatar::Anim_PlayRunAdd(int tag) {
    s_run_tag = tag;
    Anim_SetInteger(s_move_hash(), 2, tag);
}

void XGUIAvatar::Anim_StandRunBlendIndex(int stand, int run) {
    m_StandBlendTreeIdx = float(stand);
    m_RunBlendTreeIdx = float(run);
    Anim_PlayStand(1);
}

void XGUIAvatar::Anim_SetAnimationController(const std::string& assetName, int partType) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    if (part) part->set_animationAssetName(assetName);
}

void XGUIAvatar::Anim_SetAnimationControllerEx(const std::string& exName, int partType) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    if (part) part->set_animationExName(exName);
}

std::optional<std::string> XGUIAvatar::Anim_GetAnimationController(int partType) const {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    return part ? part->animationAssetName() : std::nullopt;
}

Ref<Animator> XGUIAvatar::Anim_GetAnimator(int partType, bool /*isMainAvatar*/) const {
    if (!m_MainAvatarAnimators) return nullptr;
    const Ref<Animator>* animator = m_MainAvatarAnimators->Find(partType);
    return animator ? *animator : nullptr;
}

void XGUIAvatar::set_runAnimationSpeed(float speed) {
    if (speed == m_RunAnimationSpeed) return;
    m_RunAnimationSpeed = speed;
    Anim_RefreshRunAnimSpeed();
}

void XGUIAvatar::Anim_RefreshRunAnimSpeed() {
    const Ref<Animator> body = Anim_GetAnimator(BigWorld::XAvatar::bodyType, true);
    if (!Anim_ValidAmiator(body)) return;
    Anim_SetSpeed(body->GetInteger(s_move_hash()) != 0 ? m_RunAnimationSpeed : 1, s_run_tag);
}

// Touch.

void XGUIAvatar::SetDragTarget(const Ref<Transform>& ts) {
    m_XTouchRotTarget = ts->GetOrAddComponent<XTouchRotTarget>();
    m_XTouchRotTarget->target = m_PivotTs;
}

void XGUIAvatar::StartDelayRotate() {
    EndDelayRotate();
    m_MutedImage = m_RawImage;
    m_MutedImage->set_raycastTarget(false);
    m_DelayRoutine = StartRoutine(DelayRotate(m_DelayRotateSecond), "DelayRotate");
}

void XGUIAvatar::EndDelayRotate() {
    StopRoutine(m_DelayRoutine);
    if (const Ref<RawImage> muted = std::exchange(m_MutedImage, nullptr))
        if (muted) muted->set_raycastTarget(true);
}

Routine XGUIAvatar::DelayRotate(int seconds) {
    co_await Seconds{float(seconds)};
    if (const Ref<RawImage> muted = std::exchange(m_MutedImage, nullptr))
        if (muted) muted->set_raycastTarget(true);
}

void XGUIAvatar::SetClickAvatar(const Callback<void(std::string name)>& callback, const Ref<Graphic>& raycastGraphic) {
    if (callback == m_OnClickAvatar) return;
    m_OnClickAvatar = callback;
    const Ref<Graphic> graphic = raycastGraphic ? raycastGraphic : Ref<Graphic>(m_RawImage);
    if (!graphic) return;
    m_ClickGraphic = graphic;
    if (callback) {
        graphic->GetOrAddComponent<XTouchClick>()->onClick = {this, &XGUIAvatar::OnClick};
    } else if (const Ref<XTouchClick> click = graphic->GetComponent<XTouchClick>()) {
        click->Destroy();
    }
}

void XGUIAvatar::OnClick(Ref<PointerEvent> event) {
    if (!m_CameraActive || !m_Camera || !m_OnClickAvatar) return;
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
        viewport = Vector3((local.x - area.x) / area.width, (local.y - area.y) / area.height, 0);
    }
    if (Physics::Raycast(m_Camera->ViewportPointToRay(viewport), tempRaycastHit, Physics::kUnlimited,
                         Physics::kDefaultLayers))
        m_OnClickAvatar(tempRaycastHit.transform()->sceneObject()->name());
}

void XGUIAvatar::set_effectTemplate(const std::string& name) {
    if (name == m_EffectTemplate) return;
    m_EffectTemplate = name;
    UpdateEffect();
}

void XGUIAvatar::UpdateEffect() {
    if (!m_PivotTs) return;
    m_TemplateLoader = m_PivotTs->GetOrAddComponent<TemplateLoader>();
    m_TemplateLoader->set_assetName(m_EffectTemplate);
}

void XAvatarAutoRote::OnUpdate() {
    transform()->Rotate(Vector3::up(), speed * Time::deltaTime());
}

} // namespace XGUI

using namespace XGUI;

void XGUIAvatarAnimationQueue::PlayAnimation(const std::string& wait) {
    if (!animation) animation = GetComponent<Animator>();
    const Ref<Animator> animator = animation.Lock();
    if (!animator || !animator->controller()) return;
    StopRoutine(m_Queue);
    m_Queue = StartRoutine(PlayQueue(wait), "PlayQueue");
}

Routine XGUIAvatarAnimationQueue::PlayQueue(std::string wait) {
    const std::vector<std::string> names = Strings::Split(wait, '|');
    if (names.size() < 2) co_return;
    for (size_t i = 1; i < names.size(); ++i) {
        const Ref<Animator> animator = animation.Lock();
        if (!animator || !animator->controller()) co_return;
        float seconds = 0;
        const std::string clipName = names[0] + "_" + names[i];
        for (const Ref<AnimationClip>& clip : animator->controller()->clips()) {
            if (!clip || clip->name() != clipName) continue;
            seconds = clip->length();
            animator->Play(names[i]);
        }
        co_await Seconds{seconds};
    }
}
