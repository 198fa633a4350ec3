/*
 * Works out how strongly a clip counts at a moment of the timeline, and which of its own seconds
 * that is.
 */
#include "engine/timeline/TimelineClip.h"

#include <algorithm>

namespace Engine {

float TimelineClip::WeightAt(double time) const {
    const bool blends = asset && asset->clipCaps() == ClipCaps::Blending;
    return Weight(time, start, end(), easeInDuration, easeOutDuration, blends);
}

float TimelineClip::Weight(double time, double start, double end, double easeIn, double easeOut, bool blends) {
    // Of clips on [0, 2) and [2, 4), only the second counts at 2.
    if (time < start || time >= end) return 0;
    if (!blends) return 1;
    double weight = 1;
    if (easeIn > 0 && time < start + easeIn) weight = (time - start) / easeIn;
    if (easeOut > 0 && time > end - easeOut) weight = std::min(weight, (end - time) / easeOut);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

double TimelineClip::LocalTimeAt(double time) const {
    return std::clamp(time - start, 0.0, std::max(0.0, duration));
}

} // namespace Engine
