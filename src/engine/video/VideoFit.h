#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

/// How a picture fills an area of another shape. It is always centred.
enum class VideoFit {
    Stretch,
    /// As wide as the area.
    Horizontal,
    /// Wholly visible.
    Inside,
    /// Over the whole area, and cut where it juts out.
    Crop,
};

/// The fitted picture's size, as a multiple of the area's.
inline Vector2 Coverage(VideoFit fit, Vector2 picture, Vector2 area) {
    const float relativeHeight = (picture.y * area.x) / (picture.x * area.y);
    if (fit == VideoFit::Stretch || !(relativeHeight > 0) || !std::isfinite(relativeHeight)) return {1, 1};
    const bool fitsWidth = fit == VideoFit::Horizontal || (fit == VideoFit::Inside) == (relativeHeight < 1);
    return fitsWidth ? Vector2(1, relativeHeight) : Vector2(1 / relativeHeight, 1);
}

} // namespace Engine
