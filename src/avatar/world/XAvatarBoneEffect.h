#pragma once

#include "avatar/world/XAvatar.h"

namespace BigWorld {

/// The root of a model's bone effect. Its children, each named "BONE_boneeff", move onto the model's bones. The objects
/// below them that the content put on one of the "Particle_" layers are switched by quality.
class XAvatarBoneEffect : public Engine::Behaviour {
public:
    using TransformMap = Engine::Map<std::string, Ref<Engine::Transform>>;

    /// Shows what is on "Particle_SHide", from the next OnQualityChange on.
    bool isUI = false;

    /// The children by bone name; none before the first binding.
    PROPERTY Ref<TransformMap> BoneEffects() const { return m_BoneEffects; }
    XAvatar::EffectQuality quality() const { return m_Quality; }
    void set_quality(XAvatar::EffectQuality value);

    /// Finds the children and the marked objects. The first AttachBone does this, before it overwrites the layers.
    void InitBones();
    /// A child whose bone is missing is hidden.
    void AttachBone(const Ref<TransformMap>& bones, int layer);
    void UnAttachBone();
    void OnQualityChange();

private:
    struct EffectInfo {
        int layer;
        Ref<Engine::SceneObject> go;
    };

    void OnIterAllChild(Engine::Transform& node);

    Ref<TransformMap> m_BoneEffects;
    std::vector<EffectInfo> m_QualityCtrls;
    XAvatar::EffectQuality m_Quality = XAvatar::EffectQuality::None;
};

/// Drives the clip players and particle systems, hidden ones included, of the effect on one bone. Each does nothing
/// when that bone has no effect.
class XAvatarBoneEffectUtilities {
public:
    using Effect = Ref<XAvatarBoneEffect>;

    static Ref<Engine::Transform> GetBoneEff(const Effect& effectComp, const std::string& boneName);
    static void AnimationProperty_Active(const Effect& effectComp, const std::string& boneName, bool enable);
    /// With `ViaActive` each player's object is hidden and shown first. `forceTop` is ignored.
    static void AnimationProperty_Play(const Effect& effectComp, const std::string& boneName, bool ViaActive,
                                       bool forceTop = true);
    static void ParticleProperty_Play(const Effect& effectComp, const std::string& boneName);
    static void ParticleProperty_Loop(const Effect& effectComp, const std::string& boneName, bool enable);
};

} // namespace BigWorld
