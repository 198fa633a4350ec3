/*
 * Builds a strip of triangles that faces the camera, anew for each view that draws it. Both the
 * bounds and the draws start from DistinctPoints, which refills the shared m_Points, so the
 * reference it returns holds its values only until the next call. BuildStrip then lays two
 * vertices at each point, with SideAt giving the direction between them.
 */
#include "engine/render/RibbonRenderer.h"

namespace Engine {
namespace {

/// A sharp corner is widened to keep the strip's width, but by no more than this.
constexpr float kLongestMitre = 2;

float LengthOf(const std::vector<Vector3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

/// From the middle of the strip to its edge at one point, for a half width of 1.
Vector3 SideAt(const std::vector<Vector3>& points, size_t i, const Vector3& sight) {
    // Needs at least two points. In a closed line A, B, C, A, both ends take C to A as arriving
    // and A to B as leaving, so their edges meet. An open end uses its one segment for both.
    const size_t last = points.size() - 1;
    const bool closed = last > 1 && points.front() == points.back();
    const size_t arriving = i > 0 ? i - 1 : closed ? last - 1 : 0;
    const size_t leaving = i < last ? i : closed ? 0 : last - 1;
    const auto sideOf = [&](size_t segment) {
        return Vector3::Cross(sight, (points[segment + 1] - points[segment]).normalized()).normalized();
    };
    const Vector3 before = sideOf(arriving);
    const Vector3 mitre = (before + sideOf(leaving)).normalized();
    // Where the line doubles back, the two sides cancel out.
    if (mitre == Vector3::zero()) return before;
    // A right-angled turn has a dot product of 0.71 and is widened 1.41 times; at 150 degrees 0.26
    // is raised to 0.5, which gives 2.
    return mitre / std::max(Vector3::Dot(mitre, before), 1 / kLongestMitre);
}

} // namespace

Bounds RibbonRenderer::bounds() const {
    const std::vector<Vector3>& points = DistinctPoints();
    Bounds box(points.empty() ? transform()->position() : points.front(), Vector3::zero());
    for (const Vector3& point : points) box.Encapsulate(point);
    box.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
    return box;
}

void RibbonRenderer::AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) {
    const std::vector<Vector3>& points = DistinctPoints();
    // A single point has no direction, and its length of 0 would be a divisor in BuildStrip.
    if (points.size() < 2) return;
    BuildStrip(view, points);
    draw.geometry = &m_Strip;
    if (!draw.material) draw.material = Material::defaultSprite().get();
    list.Add(draw);
}

const std::vector<Vector3>& RibbonRenderer::DistinctPoints() const {
    m_Points.clear();
    CollectPoints(m_Points);
    // Goes first, so that equal points on either side of a dropped one become neighbours and
    // merge. Only neighbours merge, so a closed line keeps its last point.
    std::erase_if(m_Points, [](const Vector3& point) { return !point.isFinite(); });
    m_Points.erase(std::unique(m_Points.begin(), m_Points.end()), m_Points.end());
    return m_Points;
}

void RibbonRenderer::BuildStrip(const RenderView& view, const std::vector<Vector3>& points) {
    m_Strip.Clear();
    const float length = LengthOf(points);
    float covered = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) covered += Vector3::Distance(points[i - 1], points[i]);
        // Points at 0, 1 and 4 along a line give 0, 0.25 and 1.
        const float along = covered / length;
        const Vector3 sight = view.orthographic ? view.forward : (points[i] - view.position).normalized();
        const Vector3 side = SideAt(points, i, sight) * (Math::Lerp(startWidth, endWidth, along) / 2);
        for (const float across : {0.0f, 1.0f}) {
            Vertex& vertex = m_Strip.vertices.emplace_back();
            vertex.position = points[i] + side * (across * 2 - 1);
            vertex.color = Color::Lerp(startColor, endColor, along);
            vertex.uv0 = Vector2(along, across);
            vertex.normal = -sight;
        }
    }
    // Point n owns vertices 2n and 2n + 1, so the first pair of points gives triangles 0, 1, 3 and
    // 3, 2, 0.
    for (uint32_t i = 0; i + 2 < m_Strip.vertices.size(); i += 2)
        m_Strip.indices.insert(m_Strip.indices.end(), {i, i + 1, i + 3, i + 3, i + 2, i});
}

} // namespace Engine
