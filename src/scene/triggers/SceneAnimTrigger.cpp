/*
 * Every second frame an armed trigger tests how far the focus is, and the first test that finds it
 * within triggerDis plays the animation or shows the final pose. beenTrigger then blocks further
 * plays until the focus has left, or without isCanRepeat until it is reset. PlayAnim and
 * PlayAnimByLogin act on demand, past these conditions.
 */
#include "scene/triggers/SceneAnimTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"
#include "media/audio/AudioManager.h"
#include "scene/SceneFocus.h"

using namespace Engine;

void SceneAnimTrigger::OnCreate() {
    m_Animation = GetComponent<ClipPlayer>();
    m_Animator = GetComponent<Animator>();
}

void SceneAnimTrigger::SetTriggerLocal(int id, const std::string& onTrigger, float dis, bool canRepeat,
                                       const std::string& pSound, int code) {
    mId = id;
    colliderTrigger = onTrigger;
    triggerDis = dis;
    trigger = dis > 0;
    isCanRepeat = canRepeat;
    sound = pSound;
    taskCode = code;
}

void SceneAnimTrigger::SetFinishTask(bool finish, bool check) {
    isFinishTask = finish;
    checkAfterLogin = check;
}

void SceneAnimTrigger::Reset() {
    beenTrigger = false;
    colliderTrigger.clear();
    luaCallback = nullptr;
}

Ref<ClipState> SceneAnimTrigger::GetState(const std::string& stateName) const {
    return m_Animation ? m_Animation->GetState(stateName) : nullptr;
}

void SceneAnimTrigger::PlayAnim(const std::string& stateName) {
    if (m_Animation)
        m_Animation->Play(stateName);
    else if (m_Animator)
        m_Animator->Play(stateName);
    else
        return;
    Announce();
}

void SceneAnimTrigger::PlayAnimByLogin(const std::string& stateName) {
    if (m_Animation)
        SkipToEnd(stateName);
    else if (m_Animator)
        m_Animator->Play(colliderFinalAnim);
}

void SceneAnimTrigger::OnUpdate() {
    const Ref<Transform> focus = SceneFocus::focusTarget;
    if (Time::frameCount() % 2 != 0 || (beenTrigger && !isCanRepeat) || !trigger || !focus) return;

    if (!(Vector3::Distance(focus->position(), transform()->position()) < triggerDis)) {
        // Leaving allows the next approach to play; without isCanRepeat, a trigger that has played
        // does not get here.
        beenTrigger = false;
    } else if (!beenTrigger && !colliderTrigger.empty()) {
        // Returns before checkAfterLogin is cleared, so the wish for the final pose outlasts the
        // wait for the task.
        if ((!m_Animation && !m_Animator) || (taskCode > 0 && !isFinishTask)) return;
        checkAfterLogin ? ShowFinalPose() : PlayOnApproach();
        beenTrigger = true;
    }
    // Also cleared while the focus is far, so that a later approach plays the animation.
    checkAfterLogin = false;
}

void SceneAnimTrigger::ShowFinalPose() {
    if (m_Animation) SkipToEnd(colliderTrigger);
    if (m_Animator) m_Animator->Play(colliderFinalAnim);
}

void SceneAnimTrigger::PlayOnApproach() {
    // Null without a clip player, so a state implies m_Animation.
    const Ref<ClipState> state = GetState(colliderTrigger);
    // A clip at 0.4 is left to run on; one at 0 or 1 is started.
    if (state && (state->normalizedTime() <= 0 || state->normalizedTime() >= 1)) {
        m_Animation->Play(colliderTrigger);
        Announce();
    }
    if (m_Animator) {
        m_Animator->Play(colliderTrigger);
        Announce();
    }
}

void SceneAnimTrigger::SkipToEnd(const std::string& clipName) {
    if (m_Animation->Play(clipName)) m_Animation->GetState(clipName)->set_normalizedTime(1);
}

void SceneAnimTrigger::Announce() {
    // Keeps the component alive through the callback, which may release the last other reference
    // to it.
    const Ref<SceneAnimTrigger> self = this;
    if (!sound.empty()) AudioManager::PlayTaskTalkAudio(sound);
    Guarded(this, "luaCallback", [&] { luaCallback(mId); });
}
