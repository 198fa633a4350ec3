#pragma once

#include "avatar/entity/BoundEffect.h"
#include "engine/base/Map.h"

/// The effects that go with a part's actions, each shown while its motion plays.
class PartActionEffects {
public:
    HOST_ONLY explicit PartActionEffects(XAvatarPart& part) : m_Part(part) {}
    PartActionEffects(const PartActionEffects&) = delete;

    /// Hides the effect that is shown, and starts that of the motion if it has one.
    void PlayAnimEffect(const std::string& animName);
    /// The root of the effect that arrived last.
    Ref<Engine::Transform> animBoneEffRoot() const { return m_AnimBoneEffRoot; }

    HOST_ONLY bool Contains(const std::string& effectName) const { return m_Effects.ContainsKey(effectName); }
    /// Takes over a copy of that template, and hangs its children on the bones, hidden.
    HOST_ONLY void OnAnimEffectComplete(Ref<Engine::Transform> root, std::string effectName);
    HOST_ONLY void AssignToMotion(const std::string& motionName, const std::string& effectName);
    HOST_ONLY void ForgetMotions() { m_AnimNameEffectDic.Clear(); }
    HOST_ONLY void ClearAnimBoneEffect();

private:
    XAvatarPart& m_Part;
    /// By template name.
    Engine::Map<std::string, BoundEffect> m_Effects;
    /// The template name of each motion's effect.
    Engine::Map<std::string, std::string> m_AnimNameEffectDic;
    std::vector<Ref<Engine::Transform>> m_CurBoneEffect;
    Ref<Engine::Transform> m_AnimBoneEffRoot;
};
