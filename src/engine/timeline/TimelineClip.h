#pragma once

#include "engine/timeline/PlayableAsset.h"

namespace Engine {

/// A clip on a track: where it lies on the timeline, in seconds, and the asset that makes its node.
class TimelineClip : public Counted {
public:
    TimelineClip() = default;

    STORED std::string displayName;
    STORED double start = 0;
    STORED double duration = 0;
    STORED double easeInDuration = 0;
    STORED double easeOutDuration = 0;
    STORED Ref<PlayableAsset> asset;

    double end() const { return start + duration; }
    /// The clip's weight at `time` of the timeline, by its asset's capabilities.
    float WeightAt(double time) const;
    /// The clip's own time at `time` of the timeline, held within 0 and its duration.
    double LocalTimeAt(double time) const;

    /// The weight at `time` of a clip on [start, end): 1 inside, or with blending ramps over the eases; 0 outside.
    static float Weight(double time, double start, double end, double easeIn, double easeOut, bool blends);
};

} // namespace Engine
