/*
 * Stores the points of a line and hands them over in world space, with the first one repeated at
 * the end for a loop.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Error.h"

namespace Engine {
namespace {

constexpr int kMaxPoints = 1 << 20;

} // namespace

void LineRenderer::set_positionCount(int count) {
    // Checked before the cast, which would turn a negative count into a huge size.
    if (count < 0 || count > kMaxPoints) Fail("a line has from 0 to {} points, not {}", kMaxPoints, count);
    m_Positions.resize(size_t(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return m_Positions[CheckedIndex(index, m_Positions.size())];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    m_Positions[CheckedIndex(index, m_Positions.size())] = position;
}

// Appends to `points` without clearing it. A loop through A, B and C gives A, B, C, A.
void LineRenderer::CollectPoints(std::vector<Vector3>& points) const {
    const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4::identity() : transform()->localToWorldMatrix();
    for (const Vector3& position : m_Positions) points.push_back(toWorld.MultiplyPoint3x4(position));
    if (loop && !m_Positions.empty()) points.push_back(toWorld.MultiplyPoint3x4(m_Positions.front()));
}

} // namespace Engine
