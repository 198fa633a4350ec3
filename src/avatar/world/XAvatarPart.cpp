/*
 * Keeps the wanted state of a part, attaches its model to other parts, and takes its pieces down
 * again. The setters store a wish and either queue the part with its avatar or unload at once,
 * while the loading pass does the installing and calls back into the constraint methods here.
 * ClearModel is the centre of unloading: it drops the effect and the controller, lets go of
 * attached parts, tells the avatar, and gives the model to the pool last. The avatar's callbacks
 * may re-enter the part or release it, so the unloading methods hold a reference to it and raise a
 * flag while they run.
 */
#include "avatar/world/XAvatarPart.h"

#include "assets/GopManager.h"
#include "avatar/PartAssets.h"
#include "avatar/world/AvatarQuality.h"
#include "avatar/world/EntityRenderReplace.h"
#include "avatar/world/XAvatarAnimationExSplit.h"
#include "avatar/world/XAvatarBoneEffect.h"
#include "core/EngineExtension.h"
#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Engine;
using Strings::IsNullOrEmpty;

namespace BigWorld {
namespace {

constexpr int kNoParent = -1;

// Lowers the flag on every way out of the scope, also when a callback throws. It lowers to false
// and not to the earlier value, so callers test the flag before they raise it.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~RaisedFlag() { m_Flag = false; }

private:
    bool& m_Flag;
};

} // namespace

XAvatarPart::XAvatarPart(const Ref<XAvatar>& xavatar, int partType) : m_Avatar(xavatar), m_PartType(partType) {}

// The part refers to its avatar weakly and does not keep it alive. ClearModel locks it once, so
// that the avatar lasts through the callbacks.
Ref<XAvatar> XAvatarPart::xavatar() const {
    return m_Avatar.Lock();
}

void XAvatarPart::SetDirty() {
    m_Avatar->SetPartDirty(m_PartType);
}

void XAvatarPart::set_assetName(const Name& name) {
    if (name == m_AssetName) return;
    m_AssetName = name;
    IsNullOrEmpty(name) ? ClearModel() : SetDirty();
}

void XAvatarPart::set_animationAssetName(const Name& name) {
    if (name == m_AnimationAssetName) return;
    m_AnimationAssetName = name;
    IsNullOrEmpty(name) ? ClearAnimation() : SetDirty();
}

void XAvatarPart::set_animationExName(const Name& suffix) {
    if (suffix == m_AnimationExName) return;
    m_AnimationExName = suffix;
    // Without a model there is no name to derive the controller's from, so just the suffix is
    // kept.
    if (!m_Transform) return;
    // For a model named "x_tpose(Clone)" an empty suffix gives "x_oc.overrideController".
    const std::string ending =
        IsNullOrEmpty(suffix) ? "oc.overrideController" : Format("oc_{0}.overrideController", *suffix);
    m_AnimationAssetName = Strings::Replace(m_Transform->name(), "tpose(Clone)", ending);
    SetDirty();
}

void XAvatarPart::set_boneEffAssetName(const Name& name) {
    if (name == m_BoneEffAssetName) return;
    if (IsNullOrEmpty(name)) return DropBoneEffect();
    m_BoneEffAssetName = name;
    SetDirty();
}

void XAvatarPart::set_boneEffectActive(bool active) {
    // The exchange stores the new value and returns the old one, so writing the same value again
    // does nothing.
    if (std::exchange(m_BoneEffectActive, active) == active) return;
    active ? SetDirty() : DropBoneEffect();
}

void XAvatarPart::set_scaleFactor(Vector3 scale) {
    if (scale == m_ScaleFactor) return;
    m_ScaleFactor = scale;
    UpdateScale();
}

Ref<Transform> XAvatarPart::GetBone(const std::string& boneName) const {
    const Ref<Transform>* bone = m_AllBone ? m_AllBone->Find(boneName) : nullptr;
    return bone ? *bone : nullptr;
}

Ref<SkinnedMeshRenderer> XAvatarPart::skinnedMeshRenderer() {
    Ref<SkinnedMeshRenderer>& renderer = m_Renderers[int(RendererSlot::Body)];
    if (m_Transform && (!renderer || !renderer->enabled())) {
        // When the search finds nothing, a disabled renderer found earlier stays in the slot and
        // is returned.
        if (const auto found = m_Transform->GetComponentInChildren<SkinnedMeshRenderer>()) renderer = found;
    }
    return renderer;
}

Ref<SkinnedMeshRenderer> XAvatarPart::RendererOf(RendererSlot slot) {
    return slot == RendererSlot::Body ? skinnedMeshRenderer() : m_Renderers[int(slot)];
}

void XAvatarPart::SetVisible(bool value) {
    visible = value;
    OnVisible();
}

void XAvatarPart::OnVisible() {
    EngineExtension::SetActive(m_Transform, visible);
    EngineExtension::SetActive(m_BoneEffectRoot, visible);
}

void XAvatarPart::UpdateScale() {
    if (m_Transform) m_Transform->set_localScale(m_ScaleFactor);
}

void XAvatarPart::UpdateParentConstraint() {
    if (!m_Transform) return;
    UpdateScale();
    // A parent part that does not exist yet is no error: once its model is installed, its
    // UpdateAttachedParts calls this method again.
    const Ref<XAvatarPart> parent = m_ParentPartType == kNoParent ? nullptr : m_Avatar->GetPart(m_ParentPartType);
    if (!parent) return;

    const Ref<Transform> bone = IsNullOrEmpty(m_ParentBoneName) ? nullptr : parent->GetBone(*m_ParentBoneName);
    m_ParentConstraint = m_Transform->GetOrAddComponent<ParentConstraint>();
    m_ParentConstraint->isActive = bool(bone);
    // A pooled model can bring its constraint with a source from an earlier use. Adding one just
    // when there is none, and then overwriting source 0, keeps the model from following two bones.
    if (m_ParentConstraint->sourceCount() == 0) m_ParentConstraint->AddSource(bone, 1);
    ConstraintSource source = m_ParentConstraint->GetSource(0);
    source.transform = bone;
    m_ParentConstraint->SetSource(0, source);
    // An active constraint places the model itself. Without a bone it is off, and the model would
    // stay where the constraint last put it.
    if (!bone) m_Transform->SetLocalPose(Vector3::zero(), Quaternion::identity(), m_ScaleFactor);
}

void XAvatarPart::UpdateAttachedParts() {
    for (const Ref<XAvatarPart>& part : m_Avatar->Parts())
        if (part->m_ParentPartType == m_PartType) part->UpdateParentConstraint();
}

void XAvatarPart::DetachFromParent() {
    const Ref<ParentConstraint> constraint = std::exchange(m_ParentConstraint, nullptr);
    if (!constraint) return;
    constraint->isActive = false;
    // The component stays on the model, so its rest pose is cleared for whoever takes the model
    // from the pool.
    constraint->restPosition = constraint->restRotation = Vector3::zero();
}

void XAvatarPart::UpdateEffectConstraint() {
    if (!m_BoneEffectRoot) return;
    const Ref<XAvatar> avatar = xavatar();
    const Ref<XAvatarBoneEffect> effect = m_BoneEffect = m_BoneEffectRoot->GetOrAddComponent<XAvatarBoneEffect>();
    effect->isUI = avatar->avatarType == XAvatar::AvatarType::UI;
    if (!m_AllBone) return;
    effect->AttachBone(m_AllBone, avatar->sceneObject()->layer());
    effect->set_quality(avatar->quality->effectQuality());
    // A pooled effect may have the right quality already, and still be set up for the other kind of avatar.
    effect->OnQualityChange();
}

void XAvatarPart::DropBoneEffect() {
    // The wish goes first, so that the part does not count as incomplete while listeners hear of
    // the removal.
    m_BoneEffAssetName.reset();
    ClearModelEffect();
}

void XAvatarPart::ClearModelEffect() {
    // IsEmpty asks whether a reference is held, not whether the object still lives, so an effect
    // that was destroyed elsewhere is still cleaned up here.
    if (m_BoneEffectRoot.IsEmpty()) return;
    const Ref<XAvatarPart> held = this;
    // A listener that clears the effect again gets no second report, but its call does the
    // removal. The outer call then finds the members already emptied by the exchanges.
    if (!m_IsClearingEffect) {
        const RaisedFlag clearing(m_IsClearingEffect);
        m_Avatar->OnPartParticle(this, false);
    }
    if (const auto effect = std::exchange(m_BoneEffect, nullptr)) effect->UnAttachBone();
    ReturnToPool(GopManager::AvatarEffect, std::exchange(m_CurBoneEffAssetName, {}),
                 std::exchange(m_BoneEffectRoot, nullptr));
}

void XAvatarPart::ClearAnimation() {
    // The held name goes and the wanted one stays, so the next pass loads the controller again.
    m_CurAnimationAssetName.reset();
    if (const auto controller = std::exchange(m_Controller, nullptr))
        AssetManagement::AssetUtility::DestroyAsset(controller);
}

void XAvatarPart::ClearModel() {
    if (m_Transform.IsEmpty() || m_IsClearingModel) return;
    // Declared before the flag's guard and so destroyed after it: the guard still writes to a
    // living part if a callback drops the last other reference.
    const Ref<XAvatarPart> held = this;
    const Ref<XAvatar> avatar = xavatar();
    // Copied now, because m_CurAssetName is reset before the model is returned under this name.
    const Name heldName = m_CurAssetName;
    const RaisedFlag clearing(m_IsClearingModel);

    crossFade.Material_ModelFadeIn("skin_body", true, true);
    ClearModelEffect();
    ClearAnimation();
    // Must precede UpdateAttachedParts. With the map empty, the attached parts find no bone,
    // switch their constraints off and fall back to the avatar's origin.
    m_AllBone->Clear();
    UpdateAttachedParts();
    DetachFromParent();
    // The avatar is told while m_Transform is still set, so it can still reach the model.
    avatar->OnPartUninstall(this);
    SetReplaceRenderActive(0);
    materials.Material_OnClear();
    OnModelRelease();

    // Nothing may point into a model that another avatar can take from the pool.
    m_RenderReplace = nullptr;
    m_AvatarAnimationExSplit = nullptr;
    m_Renderers.fill(nullptr);
    m_CurAssetName.reset();
    m_BoneEffAssetName.reset();
    m_OwesReport = false;
    ReturnToPool(GopManager::Avatar, heldName, std::exchange(m_Transform, nullptr));
}

void XAvatarPart::Clear() {
    const Ref<XAvatarPart> held = this;
    // ClearModel sets the member to null, so the component is held here to be cleared afterwards.
    const Ref<XAvatarAnimationExSplit> split = m_AvatarAnimationExSplit;
    m_ScaleFactor = Vector3::one();
    visible = true;
    ClearModel();
    // ClearModel returns early when there is no model, and a controller would then be left behind.
    ClearAnimation();
    // A load that is waiting compares its name with the wanted one, so resetting the names also
    // makes it give up. The held controller name is missing here because ClearAnimation has reset
    // it.
    for (Name* name : {&m_AnimationExName, &m_AssetName, &m_CurAssetName, &m_BoneEffAssetName, &m_CurBoneEffAssetName,
                       &m_ParentBoneName, &m_AnimationAssetName})
        name->reset();
    m_ParentPartType = kNoParent;
    if (split) split->Clear();
    materials.Material_OnClear();
}

Ref<Animator> XAvatarPart::FindAnimator() const {
    return m_Transform ? m_Transform->GetComponent<Animator>() : nullptr;
}

void XAvatarPart::Anim_SetFloat(int id, float value) {
    if (const Ref<Animator> animator = FindAnimator()) animator->SetFloat(id, value);
}

void XAvatarPart::Anim_SetTrigger(int id) {
    if (const Ref<Animator> animator = FindAnimator()) animator->SetTrigger(id);
}

void XAvatarPart::Anim_SetInteger(int id, int value) {
    if (const Ref<Animator> animator = FindAnimator()) animator->SetInteger(id, value);
}

void XAvatarPart::InitReplaceRenderName(const std::string& source, const std::string& target) {
    m_RenderReplace = EntityRenderReplace::Get(m_Transform);
    if (m_RenderReplace) m_RenderReplace->InitRenderName(source, target);
}

void XAvatarPart::SetReplaceRenderActive(int index) {
    if (m_RenderReplace) m_RenderReplace->SetRenderActive(index);
    // Index 0, which ClearModel passes, leaves the shadows as they are.
    if (index != 0 && skinnedMeshRenderer()) m_Avatar->quality->Quality_OnPartShadowQuality(this, false);
}

} // namespace BigWorld
