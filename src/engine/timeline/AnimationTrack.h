#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PoseMixer.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

/// The clip of an animation track. Its animation clip may be swapped while the timeline plays; the bones show the new
/// one from the next evaluation.
class AnimationPlayableAsset : public PlayableAsset {
public:
    AnimationPlayableAsset() = default;

    STORED Ref<AnimationClip> clip;

    ClipCaps clipCaps() const override { return ClipCaps::Blending; }
    Ref<Playable> CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& owner) override;
};

/// Poses the bones below its bound animator's object with its clips, blended by weight at their own times, in place
/// of the animator's controller for as long as the graph plays.
class AnimationTrack : public TrackAsset {
public:
    AnimationTrack() = default;

    Ref<Playable> CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& owner,
                                   int inputCount) override;
};

/// The node of an animation clip: it reads its asset's clip at each evaluation.
class AnimationClipPlayable : public PlayableBehaviour {
public:
    AnimationClipPlayable() = default;

    Ref<AnimationPlayableAsset> asset;
};

/// The mixer of an animation track.
class AnimationMixerPlayable : public PlayableBehaviour {
public:
    AnimationMixerPlayable();
    ~AnimationMixerPlayable() override;

    /// The animator that the track drives, once it is known.
    Ref<Animator> animator;

    /// The animator of a bound animator, or of a bound object or component; none for anything else.
    static Ref<Animator> AnimatorOf(const Ref<Object>& bound);

protected:
    void ProcessFrame(Playable& playable, const FrameData& info, const Ref<Object>& playerData) override;
    void OnPlayableDestroy(Playable& playable) override;

private:
    void Drive(const Ref<Animator>& next);

    std::unique_ptr<PoseMixer> m_Mixer;
};

} // namespace Engine
