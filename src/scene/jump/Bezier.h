#pragma once

#include "engine/base/Vector3.h"

#include <span>
#include <vector>

/// Bezier curves of any degree.
namespace BezierPath {

/// `t` is not clamped. Without control points it gives the origin.
Engine::Vector3 PointAt(float t, std::span<const Engine::Vector3> controlPoints);

/// Points at steps of 1 / `count`, without the start; a whole count gives that many, and the last is the end. A count
/// that is not positive gives the end alone, and no control points give nothing. Throws for more than 100,000.
std::vector<Engine::Vector3> Sample(std::span<const Engine::Vector3> controlPoints, float count);

} // namespace BezierPath
