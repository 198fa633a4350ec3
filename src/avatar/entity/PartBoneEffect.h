#pragma once

#include "avatar/entity/BoundEffect.h"

class LoadedTemplate;

/// The lasting effect of a part: the template "NAME_BoneEffs.prefab" that goes with its mesh or skeleton "NAME".
class PartBoneEffect {
public:
    HOST_ONLY explicit PartBoneEffect(XAvatarPart& part) : m_Part(part) {}
    PartBoneEffect(const PartBoneEffect&) = delete;

    Ref<Engine::Transform> boneEffRoot() const { return m_Effect.root; }
    /// Whether a bone effect has ever arrived.
    bool isEffectCompelete() const { return m_HasArrived; }

    /// Replaces the effect by that of the instance, if it has one. Nothing while the avatar shows no effects.
    HOST_ONLY void LoadBoneEffect(const std::string& instanceName);
    HOST_ONLY void UpdateBoneEffectAttach();
    /// Loads, thins out or clears the effect, as the avatar's bone-effect quality asks.
    HOST_ONLY void BoneEffectQualityUpdate();
    HOST_ONLY void ClearBoneEffect();

private:
    bool IsSwitchedOff() const;
    void OnLoaded(const LoadedTemplate& loaded, const std::string& name);
    void OnBoneEffectComplete(Ref<Engine::Transform> root);

    XAvatarPart& m_Part;
    /// Of the effect that is there or on its way.
    std::string m_BoneEffAssetName;
    BoundEffect m_Effect;
    bool m_HasArrived = false;
};
