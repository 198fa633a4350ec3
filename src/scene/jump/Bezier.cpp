#include "scene/jump/Bezier.h"

#include "engine/base/Error.h"

using namespace Engine;

Vector3 BezierPath::PointAt(float t, std::span<const Vector3> controlPoints) {
    if (controlPoints.empty()) return Vector3::zero();
    std::vector<Vector3> points(controlPoints.begin(), controlPoints.end());
    for (size_t left = points.size(); left > 1; --left)
        for (size_t i = 1; i < left; ++i) points[i - 1] = points[i - 1] * (1 - t) + points[i] * t;
    return points.front();
}

std::vector<Vector3> BezierPath::Sample(std::span<const Vector3> controlPoints, float count) {
    constexpr float kMostSamples = 100'000;
    if (controlPoints.empty()) return {};
    if (!(count > 0)) count = 1;
    if (count > kMostSamples) Fail("a path cannot have {} samples", count);

    // Summed steps can fall just short of 1, which would add a sample beyond the end.
    const bool isWhole = count == std::floor(count);
    std::vector<Vector3> samples;
    for (float t = 0; t < 1;) {
        t = isWhole ? float(samples.size() + 1) / count : t + 1 / count;
        samples.push_back(PointAt(t, controlPoints));
    }
    return samples;
}
