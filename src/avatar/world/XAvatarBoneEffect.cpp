/*
 * Spreads the children of an effect over the bones of a model and switches the marked objects
 * below them by quality. InitBones records both the children by bone name and the marked objects
 * with their layers; AttachBone and UnAttachBone then move the children out and back, while
 * OnQualityChange works from the recorded layers. The utilities reach the players and particle
 * systems of one bone through the same map.
 */
#include "avatar/world/XAvatarBoneEffect.h"

#include "core/EngineExtension.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Strings.h"
#include "engine/particles/ParticleSystem.h"
#include "render/quality/ParticleLayers.h"

using namespace Engine;

namespace BigWorld {
namespace {

/// None for a quality that is not defined.
std::optional<bool> ShowsLayer(XAvatar::EffectQuality quality, int layer) {
    // A quality shows its own layer and those with higher numbers. With high, mid and low at 20,
    // 21 and 22, an object on 21 shows for Mid and High but not for Low.
    switch (quality) {
    case XAvatar::EffectQuality::None: return false;
    case XAvatar::EffectQuality::Low: return layer >= ParticleLayers::Get().low;
    case XAvatar::EffectQuality::Mid: return layer >= ParticleLayers::Get().mid;
    case XAvatar::EffectQuality::High: return layer >= ParticleLayers::Get().high;
    }
    // The caller then leaves the objects as they are.
    return std::nullopt;
}

template <class T> std::vector<Ref<T>> ComponentsOn(const Ref<XAvatarBoneEffect>& effect, const std::string& boneName) {
    const Ref<Transform> child = XAvatarBoneEffectUtilities::GetBoneEff(effect, boneName);
    return child ? child->GetComponentsInChildren<T>(true) : std::vector<Ref<T>>();
}

} // namespace

void XAvatarBoneEffect::set_quality(XAvatar::EffectQuality value) {
    // Setting the same quality again does nothing, so a changed isUI needs a call of
    // OnQualityChange.
    if (std::exchange(m_Quality, value) != value) OnQualityChange();
}

void XAvatarBoneEffect::InitBones() {
    m_BoneEffects = New<TransformMap>();
    m_QualityCtrls.clear();
    // The children must still be under this root; those that AttachBone has moved to bones would
    // not be found.
    for (const Ref<Transform>& child : transform()->children()) {
        const std::string bone = Strings::Replace(child->name(), "_boneeff", "");
        // "Hand_boneeff" is filed under "Hand". If two children name the same bone, the first is
        // kept for binding, though marked objects are collected from both.
        if (!m_BoneEffects->ContainsKey(bone)) m_BoneEffects->Add(bone, child);
        for (const Ref<Transform>& node : child->GetComponentsInChildren<Transform>(true))
            if (node != child) OnIterAllChild(*node);
    }
    OnQualityChange();
}

void XAvatarBoneEffect::OnIterAllChild(Transform& node) {
    const int layer = node.sceneObject()->layer();
    if (layer >= ParticleLayers::Get().high && layer <= ParticleLayers::Get().sHide)
        m_QualityCtrls.push_back({layer, node.sceneObject()});
}

void XAvatarBoneEffect::AttachBone(const Ref<TransformMap>& bones, int layer) {
    if (!m_BoneEffects) InitBones();
    EngineExtension::SetLayer(transform(), layer, true);
    // A copy is walked, so changes to the map during the loop do not disturb it.
    for (const auto& [boneName, child] : TransformMap(*m_BoneEffects)) {
        if (!child) continue;
        Ref<Transform> bone;
        bones->TryGetValue(boneName, bone);
        // A child without a bone stays under this root, hidden until a later binding finds its
        // bone.
        EngineExtension::SetActive(child, bool(bone));
        if (bone) EngineExtension::SetParentEx(child, bone);
    }
}

void XAvatarBoneEffect::UnAttachBone() {
    isUI = false;
    if (!m_BoneEffects) return;
    // Only the parent changes: a child hidden for want of a bone stays hidden.
    for (const Ref<Transform>& child : m_BoneEffects->Values())
        if (child) EngineExtension::SetParentEx(child, transform());
}

void XAvatarBoneEffect::OnQualityChange() {
    const int interfaceOnly = ParticleLayers::Get().sHide;
    for (const EffectInfo& info : std::vector(m_QualityCtrls)) {
        // On the sHide layer isUI alone decides, even when the quality is None.
        const std::optional<bool> shown = info.layer == interfaceOnly ? isUI : ShowsLayer(m_Quality, info.layer);
        if (shown && info.go) info.go->SetActive(*shown);
    }
}

Ref<Transform> XAvatarBoneEffectUtilities::GetBoneEff(const Effect& effectComp, const std::string& boneName) {
    Ref<Transform> child;
    if (const auto children = effectComp->BoneEffects()) children->TryGetValue(boneName, child);
    return child;
}

void XAvatarBoneEffectUtilities::AnimationProperty_Active(const Effect& effectComp, const std::string& boneName,
                                                          bool enable) {
    for (const auto& player : ComponentsOn<ClipPlayer>(effectComp, boneName))
        EngineExtension::SetActive(player, enable);
}

void XAvatarBoneEffectUtilities::AnimationProperty_Play(const Effect& effectComp, const std::string& boneName,
                                                        bool ViaActive, bool) {
    for (const auto& player : ComponentsOn<ClipPlayer>(effectComp, boneName)) {
        // The clip's name is needed below, so a player without a clip is passed over.
        if (!player->clip) continue;
        if (ViaActive) {
            EngineExtension::SetActive(player, false);
            EngineExtension::SetActive(player, true);
        }
        player->Play(player->clip->name());
    }
}

void XAvatarBoneEffectUtilities::ParticleProperty_Play(const Effect& effectComp, const std::string& boneName) {
    for (const auto& system : ComponentsOn<ParticleSystem>(effectComp, boneName)) {
        system->emissionEnabled = true;
        system->Play();
    }
}

void XAvatarBoneEffectUtilities::ParticleProperty_Loop(const Effect& effectComp, const std::string& boneName,
                                                       bool enable) {
    // Only the flag changes; this neither starts nor stops a system.
    for (const auto& system : ComponentsOn<ParticleSystem>(effectComp, boneName)) system->looping = enable;
}

} // namespace BigWorld
