/*
 * Brings a part's lasting effect from an instance name to children that hang on the bones. A
 * pooled copy and a loaded one both end in OnBoneEffectComplete, which tells the avatar, then fits
 * the quality and attaches the children. The stored asset name says which effect is wanted, so a
 * load that finishes for another name is dropped.
 */
#include "avatar/entity/PartBoneEffect.h"

#include "assets/GopManager.h"
#include "avatar/PartAssets.h"
#include "avatar/entity/AvatarEffectQuality.h"
#include "avatar/entity/LoadedTemplate.h"
#include "avatar/entity/XAvatarPart.h"
#include "engine/base/Strings.h"

using namespace Engine;

bool PartBoneEffect::IsSwitchedOff() const {
    return m_Part.xAvatar()->boneEffQuality() == XAvatar::BoneEffQuality::None;
}

void PartBoneEffect::LoadBoneEffect(const std::string& instanceName) {
    if (!m_Part.HasAvatar() || IsSwitchedOff()) return;
    // "hero_skl(Clone)" gives "hero_skl_BoneEffs.prefab".
    const std::string name = Strings::Replace(instanceName, "(Clone)", "_BoneEffs.prefab");
    if (name == m_BoneEffAssetName) return;
    ClearBoneEffect();
    if (!AssetManagement::AssetUtility::Contains(name)) return;

    // Must be set before the request, since OnLoaded compares against it.
    m_BoneEffAssetName = name;
    const Ref<XAvatar> avatar = m_Part.xAvatar();
    if (const Ref<SceneObject> idle = TakeFromPool(GopManager::AvatarEffect, name, avatar->transform()))
        return OnBoneEffectComplete(idle->transform());
    // The captured reference keeps the part, and with it this object, alive until the load
    // reports.
    LoadedTemplate::Load(avatar->loadType, name, [part = Ref(&m_Part), name](const LoadedTemplate& loaded) {
        part->boneEffect.OnLoaded(loaded, name);
    });
}

void PartBoneEffect::OnLoaded(const LoadedTemplate& loaded, const std::string& name) {
    if (!m_Part.HasAvatar()) return;
    if (IsSwitchedOff()) return ClearBoneEffect();
    // An effect that was cleared and asked for again while it loaded arrives twice.
    if (name != m_BoneEffAssetName || m_Effect.root || !loaded.Exists()) return;
    if (const Ref<SceneObject> copy = loaded.Instantiate(m_Part.xAvatar()->transform()))
        OnBoneEffectComplete(copy->transform());
}

void PartBoneEffect::OnBoneEffectComplete(Ref<Transform> root) {
    const Ref<XAvatarPart> part = &m_Part;
    m_HasArrived = true;
    m_Effect = {root, {}};
    part->xAvatar()->OnEffectChange(part);
    // A listener may have cleared or replaced the effect during OnEffectChange.
    if (!root || m_Effect.root != root || !m_Effect.children.empty()) return;

    m_Effect.CollectChildren();
    if (m_Effect.children.empty()) return;
    AvatarEffectQuality::AvatarEffectQualityCtrl(part->xAvatar(), root->sceneObject(), true);
    UpdateBoneEffectAttach();
}

void PartBoneEffect::UpdateBoneEffectAttach() {
    for (const Ref<Transform>& child : std::vector(m_Effect.children)) {
        if (!child) continue;
        // Trails stay off while the child moves to its bone. If no clips have been applied yet,
        // they are left off here, and PartClips shows the skeleton's trails once it brings it
        // back.
        ShowTrails(child, false);
        BoundEffect::HangOnBone(child, m_Part);
        if (m_Part.clips.isAnimComplete()) ShowTrails(child, true);
    }
}

void PartBoneEffect::BoneEffectQualityUpdate() {
    if (IsSwitchedOff()) return ClearBoneEffect();
    if (!m_Effect.root) {
        if (const Ref<Transform> skeleton = m_Part.transformSkeleton()) LoadBoneEffect(skeleton->name());
        if (const Ref<Transform> mesh = m_Part.transformMesh()) LoadBoneEffect(mesh->name());
    } else if (!m_Effect.children.empty()) {
        AvatarEffectQuality::AvatarEffectQualityCtrl(m_Part.xAvatar(), m_Effect.root->sceneObject(), true);
    }
}

void PartBoneEffect::ClearBoneEffect() {
    // Emptying the name first makes a load that is still on its way fail the comparison in
    // OnLoaded.
    const std::string name = std::exchange(m_BoneEffAssetName, {});
    std::exchange(m_Effect, {}).Release(name);
}
