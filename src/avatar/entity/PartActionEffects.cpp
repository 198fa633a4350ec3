/*
 * Stores the effects of a part's actions by template name and switches between them as motions
 * start. An arriving root is stored and reported to the avatar first, and only then are its
 * children collected, hidden and hung on bones. A motion can be tied to a template only after that
 * template has arrived. Playing goes from motion to template to children, and remembers those
 * children so that the next play can hide them.
 */
#include "avatar/entity/PartActionEffects.h"

#include "avatar/entity/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "core/XBaseUtility.h"

using namespace Engine;
using Quality = XAvatar::BoneEffQuality;

namespace {

constexpr std::pair<std::string_view, Quality> kQualitySuffixes[] = {
    {"eff_High", Quality::Hih}, {"eff_Mid", Quality::Mid}, {"eff_Low", Quality::Low}};

void ShowVariantsUpTo(Quality quality, const Transform& parent) {
    for (const Ref<Transform>& variant : parent.GetChildren()) {
        const auto* suffix = std::ranges::find_if(kQualitySuffixes, [&](const auto& entry) {
            return XBaseUtility::EndsWithEx(variant->name(), entry.first);
        });
        // At Mid, the "eff_Low" and "eff_Mid" children are shown and "eff_High" is hidden. A child
        // with none of these suffixes keeps its state.
        if (suffix != std::end(kQualitySuffixes)) EngineExtension::SetActive(variant, quality >= suffix->second);
    }
}

} // namespace

void PartActionEffects::OnAnimEffectComplete(Ref<Transform> root, std::string effectName) {
    const Ref<XAvatarPart> part = &m_Part;
    m_Effects.Set(effectName, {root, {}});
    m_AnimBoneEffRoot = root;
    part->xAvatar()->OnEffectChange(part);
    // The avatar's listeners may have cleared or replaced the entry, so it is looked up again and
    // must still hold this root.
    BoundEffect* effect = m_Effects.Find(effectName);
    if (!root || !effect || effect->root != root || !effect->children.empty()) return;

    effect->CollectChildren();
    for (const Ref<Transform>& child : std::vector(effect->children)) {
        child->sceneObject()->SetActive(false);
        ShowVariantsUpTo(part->xAvatar()->boneEffQuality(), *child);
        BoundEffect::HangOnBone(child, m_Part);
    }
}

void PartActionEffects::AssignToMotion(const std::string& motionName, const std::string& effectName) {
    if (Contains(effectName)) m_AnimNameEffectDic.Set(motionName, effectName);
}

void PartActionEffects::PlayAnimEffect(const std::string& animName) {
    const std::string* effectName = m_AnimNameEffectDic.Find(animName);
    const BoundEffect* effect = effectName ? m_Effects.Find(*effectName) : nullptr;
    const std::vector<Ref<Transform>> next = effect ? effect->children : std::vector<Ref<Transform>>();

    // A motion without an effect stores an empty list here, so it only hides.
    for (const Ref<Transform>& child : std::exchange(m_CurBoneEffect, next)) EngineExtension::SetActive(child, false);
    for (const Ref<Transform>& child : next) {
        // Hiding first restarts what is already playing.
        EngineExtension::SetActive(child, false);
        EngineExtension::SetActive(child, true);
    }
}

void PartActionEffects::ClearAnimBoneEffect() {
    const Map<std::string, BoundEffect> effects = m_Effects;
    m_Effects.Clear();
    m_AnimNameEffectDic.Clear();
    m_CurBoneEffect.clear();
    for (const auto& [name, effect] : effects) effect.Release(name);
}
