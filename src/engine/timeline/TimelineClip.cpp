#include "engine/timeline/TimelineClip.h"

#include <algorithm>

namespace Engine {

float TimelineClip::WeightAt(double time) const {
    if (time < start || time >= end()) return 0;
    if (!asset || asset->clipCaps() != ClipCaps::Blending) return 1;
    double weight = 1;
    if (easeInDuration > 0 && time < start + easeInDuration) weight = (time - start) / easeInDuration;
    if (easeOutDuration > 0 && time > end() - easeOutDuration)
        weight = std::min(weight, (end() - time) / easeOutDuration);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

double TimelineClip::LocalTimeAt(double time) const {
    return std::clamp(time - start, 0.0, std::max(0.0, duration));
}

} // namespace Engine
