#include "scene/jump/Bezier.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <array>

using namespace Engine;

Vector3 BezierPath::PointAt(float t, std::span<const Vector3> controlPoints) {
    if (controlPoints.empty()) return Vector3::zero();
    // Paths of a few points, which are all that flights and jumps use, need no heap.
    constexpr size_t kInPlace = 16;
    std::array<Vector3, kInPlace> inPlace;
    std::vector<Vector3> large;
    std::span<Vector3> points(inPlace.data(), controlPoints.size());
    if (controlPoints.size() > kInPlace) {
        large.resize(controlPoints.size());
        points = large;
    }
    std::ranges::copy(controlPoints, points.begin());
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
