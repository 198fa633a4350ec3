/*
 * Finds the components of an effect's instance on demand, remembers them and passes calls on to
 * them. There are two kinds of memory: lists filled once for calls that act on all particle
 * systems or clip players, and maps filled path by path for calls that act on one component.
 * Property_ReleaseCache restarts playback but keeps both, while Property_Release empties both, so
 * that the next call searches the instance again.
 */
#include "scene/effects/EffectComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "scene/effects/PEffect.h"

using namespace Engine;

namespace BigWorld {

template <class T> Ref<T> EffectComponents::FindByPath(ByPath<T>& found, const std::string& path) {
    if (path.empty() || !m_Effect.instance()) return nullptr;
    if (const auto known = found.find(path); known != found.end() && known->second) return known->second;

    const Ref<Transform> node = m_Effect.instance()->Find(path);
    const Ref<T> component = node ? node->GetComponent<T>() : nullptr;
    // Only hits are stored, so a path that finds nothing now is searched again on the next call.
    if (component) found[path] = component;
    return component;
}

// The list must come by reference: on the first call it is still empty, and the check below fills
// it before the loop runs.
template <class T, class Action> void EffectComponents::ForEach(const std::vector<Ref<T>>& list, Action action) {
    if (!CheckComponentListVaild()) return;
    for (const Ref<T>& component : list)
        if (component) action(*component);
}

Ref<Animator> EffectComponents::ParticleAnimation_GetAnimator() {
    if (!m_Animator) m_Animator = m_Effect.instance() ? m_Effect.instance()->GetComponent<Animator>() : nullptr;
    return m_Animator;
}

void EffectComponents::ParticleAnimation_PlayAnimation(const std::string& animName, float delayDestroyTime) {
    if (const Ref<Animator> animator = ParticleAnimation_GetAnimator()) animator->Play(animName);
    // Zero or a negative time leaves the effect's life time as it was.
    if (delayDestroyTime > 0) m_Effect.DelayDestroy(delayDestroyTime);
}

void EffectComponents::ParticleAnimation_SetInteger(const std::string& name, int value, int) {
    if (const Ref<Animator> animator = ParticleAnimation_GetAnimator()) animator->SetInteger(name, value);
}

bool EffectComponents::CheckComponentListVaild() {
    if (!m_Effect.instance()) return false;
    // The exchange returns the old flag, so only the first call collects; a child activated later
    // stays out of the lists until Property_Release.
    if (std::exchange(m_HasLists, true)) return true;
    m_Effect.instance()->GetComponentsInChildren(false, m_ParticleSystems);
    m_Effect.instance()->GetComponentsInChildren(false, m_ClipPlayers);
    return true;
}

void EffectComponents::ParticleProperty_Pause() {
    ForEach(m_ParticleSystems, [](ParticleSystem& system) { system.Pause(); });
}

void EffectComponents::ParticleProperty_Stop(bool clear) {
    ForEach(m_ParticleSystems, [clear](ParticleSystem& system) {
        // Emission is switched off as well as the system stopped, so ParticleProperty_Play has to
        // switch it on again before it plays.
        system.emissionEnabled = false;
        system.Stop();
        if (clear) system.Clear();
    });
}

void EffectComponents::ParticleProperty_Play() {
    ForEach(m_ParticleSystems, [](ParticleSystem& system) {
        system.emissionEnabled = true;
        system.Play();
    });
}

void EffectComponents::AnimationProperty_Stop() {
    ForEach(m_ClipPlayers, [](ClipPlayer& player) {
        player.Stop();
        player.set_enabled(false);
    });
}

void EffectComponents::AnimationProperty_Play() {
    ForEach(m_ClipPlayers, [](ClipPlayer& player) {
        player.set_enabled(true);
        player.Play();
    });
}

void EffectComponents::ParticleProperty_SetSimulationSpeed(const std::string& relative, float speed) {
    const Ref<ParticleSystem> system = FindByPath(m_ParticleSystemsByPath, relative);
    if (!system) return;
    system->simulationSpeed = speed;
    // Tells Property_ReleaseCache that there are speeds to put back.
    m_HasChangedSpeed = true;
}

void EffectComponents::ParticleProperty_SetCilpAngel(const std::string& relative, float angel) {
    const Ref<Renderer> renderer = FindByPath(m_RenderersByPath, relative);
    if (!renderer) return;
    const auto block = New<MaterialPropertyBlock>();
    block->SetFloat("_ClipAngel", angel);
    renderer->SetPropertyBlock(block);
}

void EffectComponents::Property_ReleaseCache() {
    ParticleProperty_Play();
    AnimationProperty_Play();
    if (!std::exchange(m_HasChangedSpeed, false)) return;
    // Only ParticleProperty_SetSimulationSpeed fills this map, so it covers the systems whose
    // speed was set by path, and others keep theirs.
    for (const auto& [path, system] : m_ParticleSystemsByPath) system->simulationSpeed = 1;
}

void EffectComponents::Property_Release() {
    m_HasLists = false;
    m_ParticleSystems.clear();
    m_ClipPlayers.clear();
    m_ParticleSystemsByPath.clear();
    m_RenderersByPath.clear();
}

} // namespace BigWorld
