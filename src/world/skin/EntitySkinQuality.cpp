/*
 * Combines the levels that scripts chose with the entity's current distance band and writes the
 * result to the avatar's quality object, the entity's visibility and the animators' mode. The
 * setters store a value and run an update only if it changed, and Skin_OnXCullingDistance runs
 * updates when the band moves. The updates work from the stored settings, not from what the avatar
 * has now. Without an avatar the levels remain stored for a later update.
 */
#include "world/skin/EntitySkinQuality.h"

#include "avatar/world/AvatarQuality.h"
#include "engine/animation/SecondaryMotion.h"
#include "render/GlobalQualitySetting.h"
#include "world/GMEntity.h"
#include "world/skin/EntityAnimation.h"
#include "world/skin/EntityParts.h"
#include "world/skin/EntitySkin.h"

using namespace Engine;

namespace BigWorld {
namespace {

// Numbers other than -1 are cast without a range check, so they must be valid levels of the
// enumeration.
template <class Quality> Quality LevelOrNormal(int level) {
    return level == -1 ? Quality::Normal : Quality(level);
}

} // namespace

void EntitySkinQuality::Skin_OnXCullingDistance(int lastLod, int lod) {
    // True when exactly one of the two lods lies beyond the band. For band 2, going from 2 to 3 or
    // back crosses it; 1 to 2 and 3 to 4 do not.
    const auto isCrossed = [&](int band) { return (lastLod > band) != (lod > band); };

    for (int group = 0; group < kDecorationGroups; ++group) {
        if (!isCrossed(m_AvatarDecorateQualityTypeLod[group])) continue;
        // Raised for each crossed group, because the update does nothing without the flag and
        // lowers it again.
        m_IsNeedUpdateDecorate = true;
        Skin_UpdateDecorateQuality(group);
    }
    if (isCrossed(shadowCullingDistance)) Skin_UpdateShadowQuality();
    const int animatorBand = GlobalQualitySetting::GetQuality(m_AvatarAnimatorCullingIndex);
    if (animatorBand != kNotSet && isCrossed(animatorBand)) Skin_UpdateAnimatorQuality();
    // Run on every change, because these two already act at the band itself and not only beyond
    // it. With band 3, going from 2 to 3 must hide the entity, yet isCrossed would be false.
    Skin_UpdateAvatarCulling();
    Skin_UpdateEffectQuality();
}

void EntitySkinQuality::Skin_UpdateAvatarQuality() {
    const Ref<XAvatar> avatar = m_Entity.skin().Avatar();
    if (!avatar) return;
    avatar->quality->set_skinQuality(LevelOrNormal<XAvatar::SkinQuality>(m_AvatarSkinQualityIndex));
    avatar->quality->set_materialQuality(LevelOrNormal<XAvatar::MaterialQuality>(m_AvatarMaterialQualityIndex));
    Skin_UpdateEffectQuality();
    Skin_UpdateShadowQuality();
    Skin_UpdateSpringBoneQuality();
    Skin_UpdateFurMaterialQuality();
    avatar->quality->set_mountMaterialQuality(LevelOrNormal<XAvatar::MaterialQuality>(m_AvatarMountQualityIndex));
    // Unlike the updates above, this one acts only if a change of the decorations is pending.
    Skin_UpdateDecorateQuality();
}

void EntitySkinQuality::Skin_SetDecorateQuality(int type1, int type2, int type3, bool isUpdate) {
    const std::array bands{type1, type2, type3};
    for (int group = 0; group < kDecorationGroups; ++group) {
        // Stores the band and raises the flag only for a real change. With 1, 2, 3 stored, a call
        // with -1, 2, 4 changes just the last group.
        if (bands[group] != kNotSet &&
            std::exchange(m_AvatarDecorateQualityTypeLod[group], bands[group]) != bands[group])
            m_IsNeedUpdateDecorate = true;
    }
    if (isUpdate) Skin_UpdateDecorateQuality();
}

void EntitySkinQuality::Skin_UpdateDecorateQuality(int onlyGroup) {
    using enum XAvatar::DecorateQuality;
    const Ref<XAvatar> avatar = m_Entity.skin().Avatar();
    // The avatar is tested first, so that without one the flag stays raised and the change is not
    // lost.
    if (!avatar || !std::exchange(m_IsNeedUpdateDecorate, false)) return;
    for (int group = 0; group < kDecorationGroups; ++group) {
        const int band = m_AvatarDecorateQualityTypeLod[group];
        // The band itself still counts as near: with band 2, lod 2 gives Normal and lod 3 gives
        // Invalid.
        if (band != kNotSet && (onlyGroup == kNotSet || onlyGroup == group))
            avatar->quality->SetSkinDecorateQuality(m_Entity.cullingLod() > band ? Invalid : Normal, group);
    }
}

// Being hidden overrides distance, and distance overrides the chosen level. With the default
// distance of 1, lod 1 still has the chosen level and lod 2 at most Low. Nearby without a level,
// the avatar's present setting stays.
void EntitySkinQuality::Skin_UpdateShadowQuality() {
    using enum XAvatar::ShadowQuality;
    const Ref<XAvatar> avatar = m_Entity.skin().Avatar();
    if (!avatar) return;
    if (!m_Entity.IsVisible() || !m_ShadowVisible)
        avatar->quality->set_shadowQuality(None);
    else if (m_Entity.cullingLod() > shadowCullingDistance)
        avatar->quality->set_shadowQuality(m_AvatarShadowQualityIndex >= int(Low) ? Low : None);
    else if (m_AvatarShadowQualityIndex != kNotSet)
        avatar->quality->set_shadowQuality(XAvatar::ShadowQuality(m_AvatarShadowQualityIndex));
}

void EntitySkinQuality::Skin_UpdateEffectQuality() {
    using enum XAvatar::EffectQuality;
    const Ref<XAvatar> avatar = m_Entity.skin().Avatar();
    if (!avatar || m_AvatarEffectQualityIndex == kNotSet) return;
    int level = m_AvatarEffectQualityIndex;
    // With a culling band of 3 and a cap of Low, lod 2 keeps the level. From lod 3 on, a higher
    // level drops to Low and Low itself to None; a level below the cap stays.
    const bool isFar =
        m_AvatarEffectQualityCullingIndex != kNotSet && m_Entity.cullingLod() >= m_AvatarEffectQualityCullingIndex;
    if (isFar && level >= m_AvatarEffectQualityCullingQuailty)
        level = level == int(Low) ? int(None) : m_AvatarEffectQualityCullingQuailty;
    avatar->quality->set_effectQuality(XAvatar::EffectQuality(level));
}

// With band 3 the entity shows at lods 0 to 2 and hides from 3 on. An unset band leaves the
// Distance tag as it was.
void EntitySkinQuality::Skin_UpdateAvatarCulling() {
    if (!m_Entity.skin().mainAvatar()) return;
    const int band = GlobalQualitySetting::GetQuality(m_AvatarCullingIndex);
    if (band != kNotSet) m_Entity.SetVisible(GMEntity::EntityVisibleTag::Distance, m_Entity.cullingLod() < band);
}

// Here an unset band does act: it returns the animators to Normal, so clearing the id undoes a
// fixed step.
void EntitySkinQuality::Skin_UpdateAnimatorQuality() {
    using enum Animator::UpdateMode;
    if (!m_Entity.skin().mainAvatar()) return;
    const int band = GlobalQualitySetting::GetQuality(m_AvatarAnimatorCullingIndex);
    m_Entity.animation().Anim_SetUpdateMode(band != kNotSet && m_Entity.cullingLod() > band ? FixedStep : Normal);
}

void EntitySkinQuality::Skin_UpdateSpringBoneQuality() {
    if (m_AvatarSpringBoneQualityIndex == kNotSet) return;
    // The search is repeated until it succeeds, since the body's model may not be loaded when the
    // level is set.
    if (!m_SpringManager) {
        if (const Ref<Transform> model = m_Entity.parts().Model(XAvatar::bodyType))
            m_SpringManager = model->GetComponent<SpringBones>();
    }
    if (m_SpringManager) m_SpringManager->set_enabled(false);
}

void EntitySkinQuality::ForgetSpringBones() {
    if (m_SpringManager) m_SpringManager->set_enabled(false);
    m_SpringManager = nullptr;
}

void EntitySkinQuality::Skin_UpdateFurMaterialQuality() {
    if (const Ref<XAvatar> avatar = m_Entity.skin().Avatar())
        avatar->quality->set_furMaterialQuality(
            LevelOrNormal<XAvatar::MaterialQuality>(m_AvatarFurMaterialQualityIndex));
}

void EntitySkinQuality::Skin_UpdateHairMaterialQuality() {
    if (const Ref<XAvatar> avatar = m_Entity.skin().Avatar())
        avatar->quality->set_hairMaterialQuality(
            LevelOrNormal<XAvatar::MaterialQuality>(m_AvatarHairMaterialQualityIndex));
}

// Writes the fields directly instead of through the setters, so no update runs on an avatar that
// Skin_Release clears right afterwards.
void EntitySkinQuality::Skin_Quality_Release() {
    m_AvatarSkinQualityIndex = kNotSet;
    m_AvatarMaterialQualityIndex = kNotSet;
    m_AvatarEffectQualityIndex = kNotSet;
    m_AvatarEffectQualityCullingIndex = kNotSet;
    m_AvatarShadowQualityIndex = kNotSet;
    m_AvatarCullingIndex = kNotSet;
    m_AvatarSpringBoneQualityIndex = kNotSet;
    // The cap has no unset state; it returns to Low.
    m_AvatarEffectQualityCullingQuailty = int(XAvatar::EffectQuality::Low);
    m_ShadowVisible = true;
    m_AvatarDecorateQualityTypeLod.fill(kNotSet);
    m_IsNeedUpdateDecorate = false;
    shadowCullingDistance = 1;
}

} // namespace BigWorld
