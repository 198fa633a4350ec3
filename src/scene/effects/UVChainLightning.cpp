/*
 * Builds a bolt by splitting the line between two points at a randomly shifted middle, again and
 * again with half the shift, and hands the points to the line renderer.
 */
#include "scene/effects/UVChainLightning.h"

#include "engine/base/Random.h"
#include "engine/render/LineRenderer.h"

using namespace Engine;

namespace {

constexpr int kMostSplits = 16;

} // namespace

void UVChainLightning::OnCreate() {
    GetOrAddComponent<LineRenderer>();
}

void UVChainLightning::UpdateLinePos(float startx, float starty, float startz, float endx, float endy, float endz) {
    const Vector3 start{startx, starty + yOffset, startz};
    m_Points.clear();
    // With a `detail` of 0 or less the range would never fall below it, so no split is allowed at
    // all.
    Subdivide({endx, endy + yOffset, endz}, start, displacement, detail > 0 ? kMostSplits : 0);
    m_Points.push_back(start);
    GetOrAddComponent<LineRenderer>()->SetPositions(m_Points);
}

// With a range of 2 and a `detail` of 1, the ranges 2 and 1 split and 0.5 does not. That gives
// four points, and UpdateLinePos adds the start as the fifth.
void UVChainLightning::Subdivide(Vector3 from, Vector3 to, float range, int splitsLeft) {
    if (splitsLeft == 0 || !(range >= detail)) return m_Points.push_back(from);
    Vector3 middle = (from + to) / 2;
    // Moves each axis by at most half the range, so a range of 2 shifts by -1 to 1.
    for (int axis = 0; axis < 3; ++axis) middle[axis] += (Random::value() - 0.5f) * range;
    Subdivide(from, middle, range / 2, splitsLeft - 1);
    Subdivide(middle, to, range / 2, splitsLeft - 1);
}

void UVChainLightning::Clean() {
    m_Points.clear();
    GetOrAddComponent<LineRenderer>()->set_positionCount(0);
}
