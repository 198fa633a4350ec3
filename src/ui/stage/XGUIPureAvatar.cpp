/*
 * Runs one model slot of a stage that shows several models, reusing slots through a pool. Get
 * places a slot below its parent, wakes it and enters it in the shared list; Release empties it,
 * pools its object and takes it off the list. The slot's object is the model root and a "Pivot"
 * below it carries the avatar, whose part events also go on to the animators member. Placement and
 * bone names are stored in the slot and applied again when a body model arrives.
 */
#include "ui/stage/XGUIPureAvatar.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "avatar/world/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "render/XProjShadow.h"
#include "ui/stage/StagePool.h"
#include "ui/stage/XGUIMultiAvatar.h"
#include "ui/views/TemplateLoader.h"

using namespace Engine;
using BigWorld::XAvatarPart;
using XGUI::Detail::StagePool;

namespace XGUI {
namespace {

// Stands for "not set" as a whole vector, not per component: (-999, 0, 0) is still applied as a
// position. The header starts the three placement vectors with the same value.
constexpr Vector3 kUnset = {-999, -999, -999};
// All slots share one key, so a released slot can serve another parent and another index.
constexpr const char* kPoolKey = "pureRoot";

EngineStatic<Ref<XGUIPureAvatar::SlotList>> s_Slots;

} // namespace

int XGUIPureAvatar::s_run_tag = 1;

// Makes the list at first use, so callers do not have to check for null.
Ref<XGUIPureAvatar::SlotList> XGUIPureAvatar::s_XGUIPureAvatars() {
    Ref<SlotList>& slots = *s_Slots;
    if (!slots) slots = New<SlotList>();
    return slots;
}

Ref<XGUIPureAvatar> XGUIPureAvatar::Get(const Ref<Transform>& parent, int index) {
    const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIPureAvatarRoot);
    Ref<XGUIPureAvatar> slot;
    if (const Ref<SceneObject> pooled = pool ? pool->Get(kPoolKey) : nullptr) {
        pooled->SetActive(true);
        pooled->transform()->SetParent(parent, true);
        slot = pooled->GetOrAddComponent<XGUIPureAvatar>();
    } else {
        const Ref<SceneObject> object = SceneObject::Create("PureAvatar-" + std::to_string(index));
        object->transform()->SetParent(parent, true);
        slot = object->AddComponent<XGUIPureAvatar>();
    }
    // The parent must be set before this call, because mAwake reads it from the transform.
    slot->mAwake(index);
    s_XGUIPureAvatars()->Add(slot);
    return slot;
}

// Being in the list marks a slot as live. Clearing comes before that check, so a slot outside the
// list is still emptied.
void XGUIPureAvatar::Release(const Ref<XGUIPureAvatar>& avatar) {
    const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIPureAvatarRoot);
    avatar->ClearAvatar();
    // A slot that already waits in the pool is not queued twice.
    if (!pool || !s_XGUIPureAvatars()->Contains(avatar)) return;
    pool->Release(avatar->sceneObject(), kPoolKey);
    s_XGUIPureAvatars()->Remove(avatar);
}

void XGUIPureAvatar::mAwake(int index) {
    // A slot taken again from the pool reports its new index and reads positions under its new parent.
    m_index = index;
    m_Transform = transform()->parent();
    // A pooled slot keeps its pivot, avatar and handlers. Going on would make a second pivot and
    // subscribe the handlers twice, so that each part would be reported twice.
    if (mbAwake) return;
    mbAwake = true;
    m_AvatarTs = transform();
    m_PivotTs = SceneObject::Create("Pivot")->transform();
    EngineExtension::SetParentOEx(m_PivotTs, m_AvatarTs);
    m_XAvatar = m_PivotTs->sceneObject()->AddComponent<BigWorld::XAvatar>();
    // The same layer that XGUIStage::TakeLight limits the scene's light to.
    m_XAvatar->layer = Layers::Find("ShadowsCast");
    m_XAvatar->avatarType = BigWorld::XAvatar::AvatarType::UI;
    m_XAvatar->onPartComplete.Add(this, &XGUIPureAvatar::onPartComplete);
    m_XAvatar->onPartUninstall.Add(this, &XGUIPureAvatar::onPartUninstall);
    // Attached once the avatar exists; later calls on animators, such as ApplyUIBone, do not pass
    // the avatar again.
    animators.Attach(m_XAvatar, m_AvatarTs);
}

// The slot must have been woken, since the avatar is used without a check.
void XGUIPureAvatar::SetAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo) {
    const Ref<XAvatarPart> part = m_XAvatar->AddPart(partInfo.partType);
    partInfo.ApplyNames(part);
    part->isStaticUI = partInfo.isStaticUI;
    if (!partInfo.animatorController.empty()) part->set_animationAssetName(partInfo.animatorController);
}

// Stores all three before applying them once, so no state with only some of the new values is
// shown.
void XGUIPureAvatar::SetTransform(Vector3 pos, Vector3 rot, Vector3 scale) {
    m_UIPosistion = pos;
    m_UIRotation = rot;
    m_UIScale = scale;
    UpdateAvatarTransform();
}

void XGUIPureAvatar::set_uiPosistion(Vector3 position) {
    m_UIPosistion = position;
    UpdateAvatarTransform();
}

void XGUIPureAvatar::set_uiRotation(Vector3 angles) {
    m_UIRotation = angles;
    UpdateAvatarTransform();
}

void XGUIPureAvatar::set_uiScale(Vector3 scale) {
    m_UIScale = scale;
    UpdateAvatarTransform();
}

// Values set before the first wake wait in their fields, and onPartComplete applies them with the
// body.
void XGUIPureAvatar::UpdateAvatarTransform() {
    if (!m_AvatarTs) return;
    // An unset vector keeps what the slot has.
    if (m_UIPosistion != kUnset) m_AvatarTs->set_localPosition(m_UIPosistion);
    if (m_UIRotation != kUnset) m_AvatarTs->set_localEulerAngles(m_UIRotation);
    if (m_UIScale != kUnset) m_AvatarTs->set_localScale(m_UIScale);
    // The interface shadow has a single centre, so with several slots it follows the one updated
    // last.
    if (const Ref<XProjShadow> shadow = XProjShadow::gui()) shadow->centerTransform = m_AvatarTs;
}

// uiBoneName is a plain field: a change to it waits for the next body load or for a new name here.
void XGUIPureAvatar::set_uiSpeciallyBoneName(const std::string& name) {
    if (name == m_UISpeciallyBoneName) return;
    m_UISpeciallyBoneName = name;
    UpdateUIBoneTransform();
}

void XGUIPureAvatar::UpdateUIBoneTransform() {
    animators.ApplyUIBone(m_PivotTs, uiBoneName, m_UISpeciallyBoneName, iscombination);
}

void XGUIPureAvatar::set_effectTemplate(const std::string& name) {
    if (name == m_EffectTemplate || !m_PivotTs) return;
    m_EffectTemplate = name;
    m_TemplateLoader = m_PivotTs->GetOrAddComponent<TemplateLoader>();
    m_TemplateLoader->set_assetName(name);
}

void XGUIPureAvatar::UpdateAvatarCustomLight() {
    // A slot that a script got by itself, or whose stage is gone, has no light to take.
    const Ref<XGUIMultiAvatar> stage = m_XGUIMultiAvatar.Lock();
    if (!stage || !m_XAvatar) return;
    const Vector3 angles = stage->lightDirAngles();
    // Zero angles mean that the stage gives no direction, and the materials keep the one they
    // have.
    if (angles != Vector3::zero()) m_XAvatar->effects.Material_SetLightDir(angles.x, angles.y, angles.z, true);
}

// The body is placed, aligned and lit before anyone hears of it, and onPartLoadDone comes last. A
// part without a model is not reported at all.
void XGUIPureAvatar::onPartComplete(Ref<XAvatarPart> part) {
    const Ref<Transform> model = part->transform();
    if (!model) return;
    if (part->partType() == 0) {
        UpdateAvatarTransform();
        UpdateUIBoneTransform();
        UpdateAvatarCustomLight();
        // The queue sits on the slot's root, not on the model, so it outlives a change of body and
        // only needs the new animator.
        m_AnimationQueue = m_AvatarTs->GetOrAddComponent<XGUIAvatarAnimationQueue>();
        m_AnimationQueue->animation = model->GetComponent<Animator>();
        if (const Ref<SpringBones> springs = model->GetComponent<SpringBones>()) springs->set_enabled(isUseSpring);
    }
    animators.OnPartComplete(part);
    onPartLoadDone(m_index, part->partType());
}

void XGUIPureAvatar::onPartUninstall(Ref<XAvatarPart> part) {
    animators.OnPartUninstall(part);
}

void XGUIPureAvatar::ClearAvatar() {
    if (m_TemplateLoader) {
        // Emptied so that asking for the same template later is not taken for an unchanged name.
        m_EffectTemplate.clear();
        m_TemplateLoader->set_assetName("");
        m_TemplateLoader->Clear();
    }
    animators.ClearModel();
    // The queue component stays for the next body but must let go of the cleared model's animator.
    if (m_AnimationQueue) m_AnimationQueue->animation = nullptr;
}

// Hangs the model directly below the slot for a moment so that the scale counts from there, then
// puts it back with its world size kept. With a pivot scale of 2, a scale of 1 leaves the model at
// 0.5 below the pivot.
void XGUIPureAvatar::SetPartScale(int partType, Vector3 scale) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    const Ref<Transform> model = part ? part->transform() : nullptr;
    if (!model) return;
    const Ref<Transform> parent = model->parent();
    model->SetParent(m_AvatarTs, true);
    model->set_localScale(scale);
    model->SetParent(parent, true);
}

void XGUIPureAvatar::Anim_SetTriggerFloat(int trigger, int integer, float floatValue, int tag) {
    if (!m_XAvatar) return;
    animators.ForEach(tag, [&](Animator& animator) {
        animator.SetTrigger(trigger);
        animator.SetFloat(integer, floatValue);
    });
    // Runs once, after the loop has given the animators their new values.
    animators.Anim_RefreshRunAnimSpeed();
}

void XGUIPureAvatar::OnDestroy() {
    mbAwake = false;
    m_TemplateLoader = nullptr;
    onPartLoadDone = nullptr;
    m_XGUIMultiAvatar = nullptr;
    m_AnimationQueue = nullptr;
    // Takes off a slot that is destroyed without Release. IfMade looks for the list without
    // creating one during teardown.
    if (const Ref<SlotList>* slots = s_Slots.IfMade(); slots && *slots) (*slots)->Remove(this);
}

} // namespace XGUI
