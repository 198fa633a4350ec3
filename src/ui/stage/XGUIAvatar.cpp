/*
 * Runs the stages that show an avatar model for the UI. Get takes a stage from the pool or builds
 * one with an avatar under a pivot; Release clears it and gives it back. Loading drives the rest:
 * when the body completes, the stage poses it from the scene's anchor, the caller's values and a
 * bone, then lights it; for each completed part with a model it updates the animators and tells
 * the listener. Live stages share one root and one list, by which they are stacked apart. A
 * separate component plays animation states in turn.
 */
#include "ui/stage/XGUIAvatar.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "avatar/world/XAvatarPart.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/base/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Waits.h"
#include "engine/tween/Tweens.h"
#include "render/XProjShadow.h"
#include "ui/controls/XTouchRotTarget.h"
#include "ui/stage/BoundsObject.h"
#include "ui/stage/StagePool.h"
#include "ui/views/TemplateLoader.h"

using namespace Engine;
using BigWorld::XAvatarPart;
using XGUI::Detail::StagePool;

namespace XGUI {
namespace {

// A UI position, rotation or scale equal to this counts as not set, and UpdateAvatarTransform
// takes the anchor's value instead.
constexpr Vector3 kUnset = {-999, -999, -999};
constexpr float kStackX = -5000;
constexpr float kStackGap = 50;

struct Stages {
    Ref<Transform> root;
    Ref<XGUIAvatar::StageList> live = New<XGUIAvatar::StageList>();
};
EngineStatic<Stages> s_Stages;

} // namespace

Vector3 XGUIAvatar::lightDirction = {32.81f, 52, 32.02f};
const Matrix4x4 XGUIAvatar::s_ArtLightEnv = Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
int XGUIAvatar::s_run_tag = 1;

Ref<Transform> XGUIAvatar::s_GUIAvatarRoot() {
    Ref<Transform>& root = s_Stages->root;
    if (!root) {
        const Ref<SceneObject> object = SceneObject::Create("XGUIAvatar");
        // The stages hang under this root, so it has to outlast a scene change.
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
    const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIAvatarRoot);
    // With no pool, or nothing left in it, the loop ends and a new stage is made below.
    while (const Ref<SceneObject> pooled = pool ? pool->Get("root") : nullptr) {
        const Ref<XGUIAvatar> stage = pooled->GetComponent<XGUIAvatar>();
        // A root of another kind of stage goes back for that kind.
        if (!stage) {
            pool->Release(pooled, "root");
            // Stops instead of trying again, since the pool could keep handing out the root just
            // returned.
            break;
        }
        pooled->SetActive(true);
        pooled->transform()->SetParent(s_GUIAvatarRoot(), true);
        // Returns at once for a stage that was built earlier, which keeps its avatar and pivot
        // from its last use.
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
    const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIAvatarRoot);
    // Done before the checks below, so the stage is emptied even when it can't go back to a pool.
    avatar->Clear();
    // A stage that already waits in the pool is not queued twice.
    if (!pool || !s_XGUIAvatars()->Contains(avatar)) return;
    pool->Release(avatar->sceneObject(), "root");
    s_XGUIAvatars()->Remove(avatar);
    // The remaining stages are restacked to close the gap that this one leaves.
    ReCalcAvatarBounds();
}

void XGUIAvatar::ReCalcAvatarBounds() {
    float height = 0;
    // Goes over a copy, so a change to the live list meanwhile does not disturb the loop. Stages
    // without a scene are skipped and take up no room.
    for (const Ref<XGUIAvatar>& stage : std::vector(s_XGUIAvatars()->items)) {
        if (!stage || !stage->m_SceneSceneObject) continue;
        stage->transform()->set_position({kStackX, height, 0});
        // Bounds 4 and 6 high put the first stage at y 0, the second at 54 and a third at 110. A
        // stage without bounds adds only the gap.
        height += (stage->m_Bounds ? stage->m_Bounds->bounds.size().y : 0) + kStackGap;
    }
}

int XGUIAvatar::ReCalcAvatarNum() {
    int count = 0;
    for (const Ref<XGUIAvatar>& stage : std::vector(s_XGUIAvatars()->items)) {
        const Ref<Camera> camera = stage ? stage->SceneCamera() : nullptr;
        // Only stages whose camera is running count, so the result can be smaller than the list.
        if (camera && camera->isActiveAndEnabled()) ++count;
    }
    return count;
}

// Builds the objects once: the stage holds "XAvatar", which holds "Pivot", which carries the
// avatar component. UpdateAvatarTransform poses the outer one and UpdateUIBoneTransform the inner
// one, so neither overwrites the other.
void XGUIAvatar::mAwake() {
    if (mbAwake) return;
    mbAwake = true;
    AwakeScene();
    m_AvatarTs = SceneObject::Create("XAvatar")->transform();
    m_PivotTs = SceneObject::Create("Pivot")->transform();
    m_PivotTs->SetParent(m_AvatarTs, false);
    m_XAvatar = m_PivotTs->sceneObject()->AddComponent<BigWorld::XAvatar>();
    m_XAvatar->layer = Layers::Find("ShadowsCast");
    m_XAvatar->avatarType = BigWorld::XAvatar::AvatarType::UI;
    m_AvatarTs->SetParent(m_Transform, true);
    InitXAvatar();
    // The half turn comes after the avatar is attached, so that the avatar turns with the stage.
    m_Transform->set_eulerAngles({0, 180, 0});
}

void XGUIAvatar::Clear() {
    if (m_TemplateLoader) m_TemplateLoader->Clear();
    ClearStage();
    ClearAvatar();
    // The next holder starts without the released screen's functions and effect.
    onPartLoadDone = nullptr;
    onPosChange = nullptr;
    // With the old name still here, set_effectTemplate would ignore the next holder's request for
    // the same effect.
    m_EffectTemplate.clear();
}

void XGUIAvatar::OnSceneTaken(const Ref<Transform>& scene) {
    const Ref<Transform> anchor = scene->Find("Avatar");
    // Without an "Avatar" child the avatar is its own anchor, so whatever the caller has not set
    // keeps its present value.
    set_artAvatarTs(anchor ? anchor : m_AvatarTs);
}

void XGUIAvatar::OnSceneComplete() {
    if (!m_EffectTemplate.empty()) UpdateEffect();
}

// Switching off releases the shared shadow only while it still follows this avatar, since another
// stage may have claimed it.
void XGUIAvatar::SetProjShadowCentre(bool active) {
    const Ref<XProjShadow> shadow = XProjShadow::gui();
    if (!shadow) return;
    if (active)
        shadow->centerTransform = m_AvatarTs;
    else if (shadow->centerTransform == m_AvatarTs)
        shadow->centerTransform = nullptr;
}

void XGUIAvatar::OnDestroy() {
    XGUIStage::OnDestroy();
    onPartLoadDone = nullptr;
    onPosChange = nullptr;
    // IfMade keeps a late destruction from creating the shared state just to remove a stage from
    // it.
    if (const Ref<StageList> live = s_Stages.IfMade() ? s_Stages->live : nullptr) live->Remove(this);
}

// The model.

void XGUIAvatar::AvatarPartInfo::ApplyNames(const Ref<XAvatarPart>& part) const {
    if (partType == BigWorld::XAvatar::bodyType) {
        if (const Ref<BigWorld::XAvatarBodyPart> body = part.As<BigWorld::XAvatarBodyPart>()) {
            body->set_bodyAssetName(meshAssetName);
            body->set_hairAssetName(hairAssetName);
            body->set_faceAssetName(faceAssetName);
            body->set_handAssetName(handAssetName);
            body->set_legAssetName(legAssetName);
            body->set_armorAssetName(armorAssetName);
        }
    }
    part->set_assetName(sklAssetName);
    part->set_parentPartType(attachPartType);
    part->set_parentBoneName(attachBoneName);
}

void XGUIAvatar::InitXAvatar() {
    // The queue holder is the object on which onPartComplete puts the animation queue;
    // Anim_PlayQueue looks for it there.
    animators.Attach(m_XAvatar, m_AvatarTs);
    m_XAvatar->onPartComplete.Add(this, &XGUIAvatar::onPartComplete);
    m_XAvatar->onPartUninstall.Add(this, &XGUIAvatar::onPartUninstall);
}

void XGUIAvatar::SetAvatarInfo(const AvatarPartInfo& partInfo, const std::string& /*fileName*/) {
    // A tween still running on the drag target would go on moving the pivot under the new model.
    if (m_XTouchRotTarget && m_XTouchRotTarget->target) Tweens::Kill(m_XTouchRotTarget->target, false);
    const Ref<XAvatarPart> part = m_XAvatar->AddPart(partInfo.partType);
    partInfo.ApplyNames(part);
    // Read when the part completes, which is when the pin is added.
    part->isStaticUI = partInfo.isStaticUI;
    if (!partInfo.animatorController.empty()) part->set_animationAssetName(partInfo.animatorController);
}

void XGUIAvatar::onPartComplete(Ref<XAvatarPart> part) {
    const Ref<Transform> model = part->transform();
    // A part that completes without a model changes nothing, and the listener is not told.
    if (!model) return;
    if (part->partType() == BigWorld::XAvatar::bodyType) {
        UpdateAvatarTransform();
        UpdateUIBoneTransform();
        UpdateAvatarCustomLight();
        if (m_AvatarTs) {
            const Ref<XGUIAvatarAnimationQueue> queue = m_AvatarTs->GetOrAddComponent<XGUIAvatarAnimationQueue>();
            // Points the queue at the new body's animator, in place of the one from an earlier
            // body.
            queue->animation = model->GetComponent<Animator>();
        }
        if (const Ref<SpringBones> springs = model->GetComponent<SpringBones>()) springs->set_enabled(true);
    }
    animators.OnPartComplete(part);
    // Comes last, so the listener finds the part posed and its animator registered, and can start
    // an animation at once.
    onPartLoadDone(part->partType());
}

void XGUIAvatar::onPartUninstall(Ref<XAvatarPart> part) {
    animators.OnPartUninstall(part);
}

void XGUIAvatar::ClearAvatar() {
    animators.ClearModel();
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

// Stores the three values before a single update, so onPosChange is called once and not for each
// value.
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
    // Until there is an anchor the UI values are only stored; set_artAvatarTs applies them when a
    // scene brings one.
    if (!m_ArtAvatarTs || !m_AvatarTs) return;
    // The anchor's world position is converted to the stage's space, because the avatar is a child
    // of the stage. Its angles and scale are copied as local values.
    m_AvatarTs->set_localPosition(
        m_UIPosistion != kUnset ? m_UIPosistion : m_Transform->InverseTransformPoint(m_ArtAvatarTs->position()));
    m_AvatarTs->set_localEulerAngles(m_UIRotation != kUnset ? m_UIRotation : m_ArtAvatarTs->localEulerAngles());
    // With `iscombination` the avatar's scale is left as it is, and UpdateUIBoneTransform likewise
    // holds the pivot's scale at one.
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
    animators.ApplyUIBone(m_PivotTs, uiBoneName, m_UISpeciallyBoneName, iscombination);
}

void XGUIAvatar::UpdateAvatarCustomLight() {
    if (!m_Camera) return;
    // The angles become a direction, which s_ArtLightEnv turns half round about y, and the next
    // line takes it from camera space to the world, so the light keeps its place relative to the
    // camera. Angles of 0 give (0, 0, 1), which turns into (0, 0, -1).
    const Vector3 local = s_ArtLightEnv.MultiplyVector(Quaternion::Euler(avatarLightDir) * Vector3::forward());
    const Quaternion rotation = Quaternion::LookRotation(m_Camera->transform()->TransformDirection(local));
    if (m_MainLight) m_MainLight->transform()->set_rotation(rotation);
    const Vector3 angles = rotation.eulerAngles();
    m_XAvatar->effects.Material_SetLightDir(angles.x, angles.y, angles.z, true);
}

// Sets the part's scale as measured from the stage, whatever the scales of the bones between. With
// the avatar's scale at one, the part moves under the stage, is scaled there and moves back with
// its world pose kept. The avatar's own scale then applies on top: a part at 2 under an avatar at
// 0.5 ends up at 1.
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

void XGUIAvatar::SetOtherAvatarInfo(const std::string& /*info*/) {}

// Touch.

void XGUIAvatar::SetDragTarget(const Ref<Transform>& ts) {
    m_XTouchRotTarget = ts->GetOrAddComponent<XTouchRotTarget>();
    m_XTouchRotTarget->target = m_PivotTs;
}

void XGUIAvatar::set_effectTemplate(const std::string& name) {
    if (name == m_EffectTemplate) return;
    m_EffectTemplate = name;
    UpdateEffect();
}

void XGUIAvatar::UpdateEffect() {
    if (!m_PivotTs) return;
    // The loader sits on the pivot, so the effect follows the avatar's pose and the drag turning.
    m_TemplateLoader = m_PivotTs->GetOrAddComponent<TemplateLoader>();
    m_TemplateLoader->set_assetName(m_EffectTemplate);
}

void XAvatarAutoRote::OnUpdate() {
    // Multiplied by the frame time, so the turn takes equally long at different frame rates.
    transform()->Rotate(Vector3::up(), speed * Time::deltaTime());
}

} // namespace XGUI

using namespace XGUI;

void XGUIAvatarAnimationQueue::PlayAnimation(const std::string& wait) {
    // Anim_PlayQueue sets the target beforehand; without one, the animator on this same object is
    // used.
    if (!animation) animation = GetComponent<Animator>();
    const Ref<Animator> animator = animation.Lock();
    if (!animator || !animator->controller()) return;
    // A new request replaces the running queue. The string is only examined inside the routine, so
    // one that names no state still stops the old queue.
    StopRoutine(m_Queue);
    m_Queue = StartRoutine(PlayQueue(wait), "PlayQueue");
}

// Takes the string by value, because the routine runs on across frames when the caller's string
// may be gone.
Routine XGUIAvatarAnimationQueue::PlayQueue(std::string wait) {
    const std::vector<std::string> names = Strings::Split(wait, '|');
    if (names.size() < 2) co_return;
    // "stand|idle|wave" plays the state "idle" for the length of clip "stand_idle", then "wave"
    // for that of "stand_wave".
    for (size_t i = 1; i < names.size(); ++i) {
        // Fetched again for each state, since the model can be unloaded during the wait; the queue
        // then ends.
        const Ref<Animator> animator = animation.Lock();
        if (!animator || !animator->controller()) co_return;
        float seconds = 0;
        const std::string clipName = names[0] + "_" + names[i];
        for (const Ref<AnimationClip>& clip : animator->controller()->clips()) {
            if (!clip || clip->name() != clipName) continue;
            seconds = clip->length();
            animator->Play(names[i]);
        }
        // Without a clip of the wanted name the state is not played and the wait is 0 seconds.
        co_await Seconds(seconds);
    }
}
