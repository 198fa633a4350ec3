#pragma once

#include "engine/timeline/TimelineClip.h"

#include <vector>

namespace Engine {

/// A track of a timeline: its clips in order, and the mixer that combines their nodes. The game's track classes
/// derive from it. A muted track takes no part in the next graph that a director builds.
class TrackAsset : public Counted {
public:
    TrackAsset() = default;

    STORED std::string name;
    STORED bool muted = false;
    STORED std::vector<Ref<TimelineClip>> clips;

    std::vector<Ref<TimelineClip>> GetClips() const { return clips; }
    /// Only a group track has children.
    virtual std::vector<Ref<TrackAsset>> GetChildTracks() const { return {}; }
    /// The same without a copy; null for a track that is not a group.
    HOST_ONLY virtual const std::vector<Ref<TrackAsset>>* childTracks() const { return nullptr; }
    /// The latest end of its clips, in seconds; 0 without clips.
    double end() const;

    /// The node that mixes the track's clips, with one input per clip. `owner` is the director's scene object.
    /// The default mixer does nothing.
    virtual Ref<Playable> CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& owner,
                                           int inputCount);
};

/// A track that only holds other tracks. Muting it mutes all below it.
class GroupTrack : public TrackAsset {
public:
    GroupTrack() = default;

    STORED std::vector<Ref<TrackAsset>> children;

    std::vector<Ref<TrackAsset>> GetChildTracks() const override { return children; }
    HOST_ONLY const std::vector<Ref<TrackAsset>>* childTracks() const override { return &children; }
};

} // namespace Engine
