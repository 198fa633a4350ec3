#pragma once

#include "engine/timeline/TrackAsset.h"

namespace Engine {

/// The clip of an activation track: its object is shown while the clip plays.
class ActivationPlayableAsset : public PlayableAsset {
public:
    ActivationPlayableAsset() = default;
};

/// Shows its bound scene object exactly while one of its clips has weight.
class ActivationTrack : public TrackAsset {
public:
    /// What the object is left as when the graph is torn down.
    enum class PostPlaybackState { Active, Inactive, Revert };

    ActivationTrack() = default;

    STORED PostPlaybackState postPlaybackState = PostPlaybackState::Revert;

    Ref<Playable> CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& owner,
                                   int inputCount) override;
};

/// The mixer of an activation track.
class ActivationMixerPlayable : public PlayableBehaviour {
public:
    ActivationMixerPlayable() = default;

    ActivationTrack::PostPlaybackState postPlaybackState = ActivationTrack::PostPlaybackState::Revert;
    /// The object as the graph found it, and whether it was active then.
    Ref<SceneObject> boundObject;
    bool wasActive = false;

    /// The scene object of a bound object or component; none for anything else.
    static Ref<SceneObject> SceneObjectOf(const Ref<Object>& bound);

protected:
    void ProcessFrame(Playable& playable, const FrameData& info, const Ref<Object>& playerData) override;
    void OnPlayableDestroy(Playable& playable) override;

private:
    /// What was bound when `boundObject` was last found.
    Ref<Object> m_LastBound;
};

} // namespace Engine
