/*
 * Collects the active children of an effect's instance by bone name and, on each update, moves
 * them to their bones. The owner is fixed at collection, so a new owner is picked up only after
 * ForgetFollowers.
 */
#include "scene/effects/EffectBones.h"

#include "engine/base/Strings.h"
#include "scene/effects/PEffect.h"
#include "world/GMEntity.h"

using namespace Engine;

namespace BigWorld {

void EffectBones::Bone_Init() {
    for (const Ref<Transform>& child : m_Effect.instance()->children()) {
        // A child "hand_boneeff" follows the bone "hand"; of several active children with the same
        // bone, the first is kept.
        const std::string bone = Strings::Replace(child->name(), "_boneeff", "");
        if (child->sceneObject()->activeSelf() && !m_BoneEffectDic.ContainsKey(bone)) m_BoneEffectDic.Add(bone, child);
    }
    m_HasCollected = true;
    m_Owner = m_Effect.GetGMEntity();
    Bone_Update_Position();
}

void EffectBones::Bone_Update() {
    if (!m_HasCollected && m_Effect.instance())
        Bone_Init();
    else
        Bone_Update_Position();
}

void EffectBones::Bone_Update_Position() {
    // Entities are pooled: the object may be somebody else by now.
    if (m_Owner && m_Owner->entityId() != PEffect::kNoId && m_Owner->entityId() != m_Effect.entityId()) return;

    for (const auto& [bone, follower] : m_BoneEffectDic) {
        // Without an owner, every follower goes to the effect's own target.
        const Ref<Transform> target = m_Owner ? PEffect::AnchorOn(*m_Owner, bone) : m_Effect.ownerTarget();
        if (!target) continue;
        if (!follower) {
            // The loop ends here because the map has just changed; the remaining followers wait
            // for the next call.
            m_BoneEffectDic.Remove(bone);
            return;
        }
        follower->SetPositionAndRotation(target->position(), target->rotation());
    }
}

void EffectBones::Bone_Release() {
    ForgetFollowers();
    m_Effect.SetIsBoneEffectSign(false);
}

void EffectBones::ForgetFollowers() {
    m_BoneEffectDic.Clear();
    m_HasCollected = false;
    m_Owner = nullptr;
}

} // namespace BigWorld
