#pragma once

#include "engine/scene/Behaviour.h"
#include "mapfight/agents/EtAnimAgentLoader.h"

namespace RUdar::Scene {

/// The animation loading of a fighter for a model that carries its own animator: the same controller install, clip
/// cache and slot filling, as a component whose loads finish every frame. It loads clips one by one, never from a
/// pack, and gives back what it took when it is cleaned or destroyed.
class EtAnimAgentAtOnce : public Engine::Behaviour {
public:
    using Call = EtAnimAgentLoader::Call;

    Ref<Engine::Animator> animator() const;
    /// The animator keeps playing while off screen.
    void InitAnimator(const Ref<Engine::SceneObject>& target);
    /// A controller that fails to load calls nothing.
    void LoadController(const std::string& contrpath, const Call& complete);
    void InsteadController(const Ref<Engine::AnimationController>& newContrl, const std::string& contrlName);
    /// "clip;slot" groups joined by '+', clip by clip; nothing before a controller is installed.
    void PreLoadAnims(const std::string& animaPaths, const Call& completefun);
    void LoadAnims(const EtAnimAgentLoader::Groups& paths, const Call& completefun);
    void SetCacheAnim(const Ref<Engine::AnimationClip>& clip, const std::string& path);
    PROPERTY Ref<AnimationClipOverrides> clipOverrides() const;
    PROPERTY Ref<Engine::OverrideController> overrideController() const;
    /// Drops the loads in flight and empties the slot list, which stays for the next group request.
    void Reset();
    void Clean();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<EtAnimAgentLoader> m_Loader;
};

} // namespace RUdar::Scene
