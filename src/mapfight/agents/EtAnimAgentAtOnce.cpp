/*
 * Wraps an EtAnimAgentLoader in a component, so that the engine's own callbacks create, step and
 * clean it. OnCreate makes the loader, OnUpdate lets finished loads report, and the other methods
 * pass their calls on to it. InitAnimator has to come before a controller is installed, and again
 * after Clean, which drops the animator.
 */
#include "mapfight/agents/EtAnimAgentAtOnce.h"

#include "engine/animation/Animator.h"

namespace RUdar::Scene {

void EtAnimAgentAtOnce::OnCreate() {
    m_Loader = New<EtAnimAgentLoader>();
    // Reset then empties the slot list instead of dropping it; without a list, group requests
    // return at once and never call back.
    m_Loader->m_KeepsSlotList = true;
}

void EtAnimAgentAtOnce::OnUpdate() {
    m_Loader->Update();
}

void EtAnimAgentAtOnce::OnDestroy() {
    Clean();
}

Ref<Engine::Animator> EtAnimAgentAtOnce::animator() const {
    return m_Loader->m_animator;
}

void EtAnimAgentAtOnce::InitAnimator(const Ref<Engine::SceneObject>& target) {
    m_Loader->InitAnimator(target);
    m_Loader->m_animator->cullingMode = Engine::Animator::CullingMode::AlwaysAnimate;
}

void EtAnimAgentAtOnce::LoadController(const std::string& contrpath, const Call& complete) {
    m_Loader->SetControllerAsync(contrpath, complete, nullptr);
}

void EtAnimAgentAtOnce::InsteadController(const Ref<Engine::AnimationController>& newContrl,
                                          const std::string& contrlName) {
    m_Loader->InsteadController(newContrl, contrlName);
}

void EtAnimAgentAtOnce::PreLoadAnims(const std::string& animaPaths, const Call& completefun) {
    if (!m_Loader->m_clipOverrides) return;
    // Goes straight to the clip-by-clip overload, so no pack is asked for.
    LoadAnims(EtAnimAgentLoader::ParseGroups(animaPaths), completefun);
}

void EtAnimAgentAtOnce::LoadAnims(const EtAnimAgentLoader::Groups& paths, const Call& completefun) {
    m_Loader->PreLoadAnims(paths, completefun);
}

void EtAnimAgentAtOnce::SetCacheAnim(const Ref<Engine::AnimationClip>& clip, const std::string& path) {
    m_Loader->SetCacheAnim(clip, path);
}

Ref<AnimationClipOverrides> EtAnimAgentAtOnce::clipOverrides() const {
    return m_Loader->m_clipOverrides;
}

Ref<Engine::OverrideController> EtAnimAgentAtOnce::overrideController() const {
    return m_Loader->m_overrideController;
}

void EtAnimAgentAtOnce::Reset() {
    m_Loader->Reset();
}

void EtAnimAgentAtOnce::Clean() {
    // Clean can be reached before OnCreate has made the loader.
    if (m_Loader) m_Loader->Clean();
}

} // namespace RUdar::Scene
