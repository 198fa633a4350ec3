#pragma once

#include "engine/scene/Transform.h"

#include <unordered_map>

namespace Engine {
class Animator;
class ClipPlayer;
class ParticleSystem;
class Renderer;
} // namespace Engine

namespace BigWorld {

class PEffect;

/// Drives the animator, particle systems, clip players and renderers of an effect's instance. While there is no
/// instance, or for a path below it that finds nothing, a call changes nothing.
class EffectComponents {
public:
    HOST_ONLY explicit EffectComponents(PEffect& effect) : m_Effect(effect) {}
    EffectComponents(const EffectComponents&) = delete;

    /// The one on the instance's root, or none.
    Ref<Engine::Animator> ParticleAnimation_GetAnimator();
    /// A positive `delayDestroyTime` is the effect's life time from now on, with or without an animator.
    void ParticleAnimation_PlayAnimation(const std::string& animName, float delayDestroyTime);
    /// `tag` is ignored.
    void ParticleAnimation_SetInteger(const std::string& name, int value, int tag = 0);
    void ParticleAnimation_ReleaseCache() {}
    void ParticleAnimation_Release() { m_Animator = nullptr; }

    /// Lists, once, the particle systems and clip players that are active now; the next five act on those. False
    /// without an instance.
    bool CheckComponentListVaild();
    void ParticleProperty_Pause();
    /// `clear` also drops the live particles.
    void ParticleProperty_Stop(bool clear);
    void ParticleProperty_Play();
    void AnimationProperty_Stop();
    void AnimationProperty_Play();

    /// Recycling puts the speed back to 1.
    void ParticleProperty_SetSimulationSpeed(const std::string& relative, float speed);
    /// Replaces the renderer's property block by one that has only "_ClipAngel".
    void ParticleProperty_SetCilpAngel(const std::string& relative, float angel);
    /// Forgets the lists, and what was found by path.
    void Property_Release();

    /// Undoes pauses, stops and speeds, so that the next play starts afresh.
    HOST_ONLY void Property_ReleaseCache();

private:
    template <class T> using ByPath = std::unordered_map<std::string, Ref<T>>;

    template <class T> Ref<T> FindByPath(ByPath<T>& found, const std::string& path);
    template <class T, class Action> void ForEach(const std::vector<Ref<T>>& list, Action action);

    PEffect& m_Effect;
    Ref<Engine::Animator> m_Animator;
    bool m_HasLists = false;
    std::vector<Ref<Engine::ParticleSystem>> m_ParticleSystems;
    std::vector<Ref<Engine::ClipPlayer>> m_ClipPlayers;
    bool m_HasChangedSpeed = false;
    ByPath<Engine::ParticleSystem> m_ParticleSystemsByPath;
    ByPath<Engine::Renderer> m_RenderersByPath;
};

} // namespace BigWorld
