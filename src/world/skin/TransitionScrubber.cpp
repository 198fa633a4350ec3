/*
 * Plays a triggered transition through in one go while recording it, then poses the animators at
 * whatever recorded time a caller asks for. Anim_Set stores the request, which Anim_Play can bake
 * again, and Anim_SetUpdateTime only moves the playback time. Scripts can run during a bake, so
 * the entity's life number is compared after each recorded animator.
 */
#include "world/skin/TransitionScrubber.h"

#include "engine/animation/AnimationClip.h"
#include "world/GMEntity.h"
#include "world/skin/EntityAnimation.h"
#include "world/skin/EntitySkin.h"

using namespace Engine;

namespace BigWorld {
namespace {

/// As many as an animator's recorder keeps.
constexpr float kMostFrames = 10000;

} // namespace

void TransitionScrubber::Anim_Set(int trigger, int integer, int integerValue, const Done& recorderDone, int tag,
                                  const std::string& checkClipExist) {
    if (!m_Entity.skin().mainAvatar() || !m_Entity.animation().HasHadAnimators()) return;
    m_Transition = {trigger, integer, integerValue, tag, checkClipExist, recorderDone};
    Anim_Play();
}

void TransitionScrubber::Anim_Play() {
    m_IsPlaying = true;
    if (m_Entity.animation().HasHadAnimators()) Anim_Bake();
}

void TransitionScrubber::Anim_Bake() {
    const int life = m_Entity.life();
    for (const Ref<Animator>& animator : m_Entity.animation().Addressed(m_Transition.tag)) {
        if (EntityAnimation::LacksClip(*animator, m_Transition.checkClipExist)) return;
        Record(*animator);
        // A changed life means the entity was deleted during the recording, so neither the other
        // animators nor the callback are touched.
        if (m_Entity.life() != life) return;
    }
    m_Transition.recorderDone(recorderStopTime);
}

void TransitionScrubber::Record(Animator& animator) {
    const Ref<AnimationClip> clip = animator.currentClip();
    if (!clip || !(clip->frameRate() > 0)) return;
    // A clip of 1 second at 30 frames a second gives 32, so the loop takes 31 steps and ends just
    // past the clip. The cap applies before the cast, which keeps a huge length within int.
    const int frameCount = int(std::min(kMostFrames, clip->length() * clip->frameRate() + 2));

    AnimatorRecorder& recorder = animator.recorder;
    animator.Rebind();
    recorder.StopPlayback();
    recorder.set_recorderStartTime(0);
    recorder.StartRecording(frameCount);
    // Set only once recording runs, so that the transition lies within it from its start.
    animator.SetTrigger(m_Transition.trigger);
    animator.SetInteger(m_Transition.integer, m_Transition.integerValue);

    // The clips' events reach scripts, which may delete the entity; its model then goes to somebody else.
    const int life = m_Entity.life();
    for (int frame = 1; frame < frameCount && m_Entity.life() == life; ++frame) animator.Advance(1 / clip->frameRate());
    recorder.StopRecording();
    if (m_Entity.life() != life) return;
    recorder.StartPlayback();
    recorderStopTime = std::max(recorderStopTime, recorder.recorderStopTime());
}

void TransitionScrubber::Anim_SetUpdateTime(float value) {
    if (!m_IsPlaying || !(value < recorderStopTime)) return;
    for (const Ref<Animator>& animator : m_Entity.animation().Addressed(m_Transition.tag)) {
        if (EntityAnimation::LacksClip(*animator, m_Transition.checkClipExist)) return;
        animator->recorder.set_playbackTime(value);
        // Advancing by zero applies the new playback time without moving past it.
        animator->Advance(0);
    }
}

void TransitionScrubber::Anim_Reset() {
    m_Transition = {};
    m_IsPlaying = false;
    for (const Ref<Animator>& animator : m_Entity.animation().Addressed(-1)) {
        animator->recorder.StopPlayback();
        animator->recorder.StopRecording();
    }
}

} // namespace BigWorld
