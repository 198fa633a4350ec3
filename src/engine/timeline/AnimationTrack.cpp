/*
 * Poses the rig of a bound animator from the clips that feed the mixer. A clip's node only holds
 * its asset; the mixer reads clip, time and weight from its inputs on each frame and hands them to
 * the pose mixer between Begin and Apply. An animator is marked as posed elsewhere while it is
 * driven, so each path that takes one or lets it go must keep that mark in step.
 */
#include "engine/timeline/AnimationTrack.h"

#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {

Ref<Playable> AnimationPlayableAsset::CreatePlayable(const Ref<PlayableGraph>& graph,
                                                     const Ref<SceneObject>& /*owner*/) {
    const Ref<AnimationClipPlayable> node = New<AnimationClipPlayable>();
    node->asset = Ref<AnimationPlayableAsset>(this);
    return graph->CreatePlayable(node);
}

Ref<Playable> AnimationTrack::CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/,
                                               int inputCount) {
    const Ref<AnimationMixerPlayable> mixer = New<AnimationMixerPlayable>();
    const Ref<Object> resolver = graph->GetResolver();
    if (const auto* director = dynamic_cast<const PlayableDirector*>(resolver.get()))
        mixer->animator = AnimationMixerPlayable::AnimatorOf(director->GetGenericBinding(Ref<TrackAsset>(this)));
    // ProcessFrame calls Drive only for a different animator, so the mark has to be set here for
    // the first one.
    if (mixer->animator) mixer->animator->SetPosedElsewhere(true);
    return graph->CreatePlayable(mixer, inputCount);
}

AnimationMixerPlayable::AnimationMixerPlayable()
    : m_Mixer(std::make_unique<PoseMixer>(PoseMixer::Unkeyed::ReturnToRest)) {}

AnimationMixerPlayable::~AnimationMixerPlayable() = default;

Ref<Animator> AnimationMixerPlayable::AnimatorOf(const Ref<Object>& bound) {
    if (auto* animator = dynamic_cast<Animator*>(bound.get())) return Ref<Animator>(animator);
    // Any other component leads to the animator on its own scene object.
    const Ref<SceneObject> object = ActivationMixerPlayable::SceneObjectOf(bound);
    return object ? object->GetComponent<Animator>() : nullptr;
}

// Lets the old animator go before taking the next. Either may be none.
void AnimationMixerPlayable::Drive(const Ref<Animator>& next) {
    if (animator) {
        animator->SetPosedElsewhere(false);
        m_Mixer->Forget();
    }
    animator = next;
    if (animator) animator->SetPosedElsewhere(true);
}

void AnimationMixerPlayable::ProcessFrame(Playable& playable, const FrameData& /*info*/,
                                          const Ref<Object>& playerData) {
    // Looked up on each frame, so a changed binding takes effect at the next evaluation.
    const Ref<Animator> bound = AnimatorOf(playerData);
    if (bound != animator) Drive(bound);
    if (!animator) return;
    m_Mixer->Begin(*animator->rigRoot());
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const Ref<Playable> input = playable.GetInput(i);
        const auto* node = input ? dynamic_cast<const AnimationClipPlayable*>(input->GetBehaviour().get()) : nullptr;
        // Inputs without a node, an asset or a clip add nothing, but the pose is still applied
        // below.
        if (node && node->asset && node->asset->clip)
            m_Mixer->Add(*node->asset->clip, static_cast<float>(input->GetTime()), playable.GetInputWeight(i));
    }
    m_Mixer->Apply();
}

void AnimationMixerPlayable::OnPlayableDestroy(Playable& /*playable*/) {
    if (animator) animator->SetPosedElsewhere(false);
    // Cleared so that this node no longer holds the animator it has given back.
    animator = nullptr;
    m_Mixer->Reset();
}

} // namespace Engine
