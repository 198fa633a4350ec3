/*
 * Adapts the fight's inputs to BezierPath, which does the curve mathematics. Transforms are first
 * reduced to their positions, and a time is turned into the curve parameter. Nothing is kept
 * between calls.
 */
#include "mapfight/BezierUtil.h"

#include "scene/jump/Bezier.h"

#include <algorithm>

namespace RUdar::Fight::Util {

namespace {

// A missing transform is left out rather than read as the origin: four transforms with one missing
// give a curve of three control points.
std::vector<Engine::Vector3> Positions(const std::vector<Ref<Engine::Transform>>& transforms) {
    std::vector<Engine::Vector3> positions;
    positions.reserve(transforms.size());
    for (const Ref<Engine::Transform>& transform : transforms)
        if (transform) positions.push_back(transform->position());
    return positions;
}

} // namespace

Engine::Vector3 BezierUtil::Bezier(const std::vector<Vector3>& p, float t) {
    return BezierPath::PointAt(t, p);
}

void BezierUtil::Sample(const std::vector<Vector3>& p, float totalNum, Engine::List<Vector3>& corners) {
    // Cleared before the test, so no control points give an empty list, not the old samples.
    corners.Clear();
    if (p.empty()) return;
    // A whole count gives exactly that many samples, the last on the end point: summing the steps in single
    // precision would fall short of 1 for many counts and add one beyond the end.
    for (const Vector3& point : BezierPath::Sample(p, totalNum < 0 ? 1 : totalNum)) corners.Add(point);
}

BezierUtil::Points BezierUtil::Bezier(const std::vector<Vector3>& p, float totalNum, Points corners) {
    // A list passed in is refilled and returned itself, so a caller can use one list again and
    // again.
    if (!corners) corners = New<Engine::List<Vector3>>();
    Sample(p, totalNum, *corners);
    return corners;
}

BezierUtil::Points BezierUtil::Bezier(const std::vector<Ref<Engine::Transform>>& p, float totalNum, Points corners) {
    return Bezier(Positions(p), totalNum, std::move(corners));
}

Engine::Vector3 BezierUtil::Bezier(float curTime, float totalTime, const std::vector<Vector3>& p) {
    return At(curTime, totalTime, p);
}

Engine::Vector3 BezierUtil::At(float curTime, float totalTime, std::span<const Vector3> p) {
    const float total = totalTime <= 0 ? 1 : totalTime;
    // Time 1 of 4 gives 0.25, and 5 of 4 stops at 1. A negative time is not limited and
    // extrapolates.
    return BezierPath::PointAt(std::min(curTime, total) / total, p);
}

Engine::Vector3 BezierUtil::Bezier(const std::vector<Ref<Engine::Transform>>& t, float p) {
    if (t.empty()) return {};
    if (t.size() < 2) return t.front()->position();
    return Bezier(Positions(t), p);
}

} // namespace RUdar::Fight::Util
