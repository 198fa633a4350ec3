#pragma once

#include "engine/content/DataAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

/// One output of a timeline: a track that is not a group, and the name by which a director binds it.
struct PlayableBinding {
    std::string streamName;
    Ref<TrackAsset> sourceObject;
};

/// A timeline: tracks of clips, in order, that a director plays. It is a data asset: an ".asset" file whose "$type" is
/// "TimelineAsset" and whose tracks, clips and clip assets are records that name their classes in "$type".
class TimelineAsset : public DataAsset {
public:
    TimelineAsset() = default;

    STORED std::vector<Ref<TrackAsset>> tracks;

    std::vector<Ref<TrackAsset>> GetRootTracks() const { return tracks; }
    /// The tracks that are not groups, depth first in order.
    std::vector<Ref<TrackAsset>> GetOutputTracks() const;
    std::vector<PlayableBinding> outputs() const;
    int outputTrackCount() const;
    /// The latest clip end over all tracks, muted ones included.
    double duration() const;

    /// The names from the root to the track, joined by "/" ("talk1/player"); empty when the track is not here.
    std::string PathOf(const Ref<TrackAsset>& track) const;
    /// The track at such a path, or none.
    Ref<TrackAsset> FindTrack(const std::string& path) const;
};

} // namespace Engine
