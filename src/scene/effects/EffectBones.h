#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Transform.h"

namespace BigWorld {

class GMEntity;
class PEffect;

/// The placement of a bone effect: each active child of the instance copies the pose of the bone that it is named
/// after, less "_boneeff". The holder does not move.
class EffectBones {
public:
    HOST_ONLY explicit EffectBones(PEffect& effect) : m_Effect(effect) {}
    EffectBones(const EffectBones&) = delete;

    /// The effect's entity at the time when the followers were collected.
    const Ref<GMEntity>& boneOwnerEntity() const { return m_Owner; }

    void Bone_Update_Position();
    /// Both make it an effect of the ordinary kind again.
    void Bone_ReleaseCache() { Bone_Release(); }
    void Bone_Release();

    HOST_ONLY void Bone_Init();
    /// Collects the followers first if that is still to do: scripts mark an effect only after the play call.
    HOST_ONLY void Bone_Update();
    HOST_ONLY void ForgetFollowers();

private:
    PEffect& m_Effect;
    /// By bone name.
    Engine::Map<std::string, Ref<Engine::Transform>> m_BoneEffectDic;
    bool m_HasCollected = false;
    Ref<GMEntity> m_Owner;
};

} // namespace BigWorld
