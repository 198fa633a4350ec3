#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
class ClipPlayer;
class ClipState;
} // namespace Engine

/// Plays an animation of its object, such as a door, when SceneFocus::focusTarget comes near, with a sound and a
/// callback. It drives the object's clip player, its animator, or both.
class SceneAnimTrigger : public Engine::Behaviour {
public:
    using Listener = Engine::Callback<void(int id)>;

    /// Whether it is armed.
    STORED bool trigger = false;
    STORED float triggerDis = 1;
    /// The clip or state that an approach plays, and the animator's state for the final pose.
    STORED std::string colliderTrigger;
    STORED std::string colliderFinalAnim;
    STORED std::string sound;
    STORED bool isCanRepeat = false;
    /// With a positive code nothing plays until `isFinishTask`.
    STORED int taskCode = 0;
    STORED int mId = 0;
    bool isFinishTask = false;
    /// If the focus is near at the next test, the final pose is shown silently in place of the animation.
    bool checkAfterLogin = false;
    bool beenTrigger = false;
    Listener luaCallback;

    /// A positive `dis` arms it.
    void SetTriggerLocal(int id, const std::string& onTrigger, float dis, bool canRepeat, const std::string& pSound,
                         int code);
    void SetCallback(const Listener& callback) { luaCallback = callback; }
    void SetStandAnim(const std::string& name) { colliderFinalAnim = name; }
    void SetFinishTask(bool finish, bool check);
    /// Plays now, with the sound and the callback.
    void PlayAnim(const std::string& stateName);
    /// Shows the final pose now, silently: the clip's end, or without a clip player `colliderFinalAnim`.
    void PlayAnimByLogin(const std::string& stateName);
    /// None without a clip player.
    Ref<Engine::ClipState> GetState(const std::string& stateName) const;
    void Reset();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { Reset(); }

    void ShowFinalPose();
    void PlayOnApproach();
    void SkipToEnd(const std::string& clipName);
    void Announce();

    Ref<Engine::ClipPlayer> m_Animation;
    Ref<Engine::Animator> m_Animator;
};
