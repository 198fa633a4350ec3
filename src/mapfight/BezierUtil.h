#pragma once

#include "engine/base/List.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Transform.h"

#include <span>
#include <vector>

namespace RUdar::Fight::Util {

/// The fight's curve evaluator: flights, drops and keyed effects sample their paths with it. The parameter t is 0 at
/// the first control point and 1 at the last; values outside extrapolate.
class BezierUtil {
public:
    using Vector3 = Engine::Vector3;
    using Points = Ref<Engine::List<Vector3>>;

    /// The point at t. A single control point is itself the result; none gives the origin.
    static Vector3 Bezier(const std::vector<Vector3>& p, float t);
    /// `corners`, emptied first or made when none, filled with the points at 1/n, 2/n, ... up to the end point for n =
    /// `totalNum` (a negative one counts as 1); none for no control points.
    static Points Bezier(const std::vector<Vector3>& p, float totalNum, Points corners);
    /// The same, with the world positions of the transforms that exist as control points.
    static Points Bezier(const std::vector<Ref<Engine::Transform>>& p, float totalNum, Points corners);
    /// The point at min(curTime, T) / T, where T is totalTime, or 1 when that is not above 0.
    static Vector3 Bezier(float curTime, float totalTime, const std::vector<Vector3>& p);
    /// With fewer than two transforms, the first one's position; else the point at p of their positions.
    static Vector3 Bezier(const std::vector<Ref<Engine::Transform>>& t, float p);

    /// The same for points that the host holds anywhere, without copying them.
    HOST_ONLY static Vector3 At(float curTime, float totalTime, std::span<const Vector3> p);
    HOST_ONLY static void Sample(const std::vector<Vector3>& p, float totalNum, Engine::List<Vector3>& corners);
};

} // namespace RUdar::Fight::Util
