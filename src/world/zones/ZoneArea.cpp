#include "world/zones/ZoneArea.h"

#include <cmath>
#include <numbers>

namespace BigWorld {

using Engine::Vector2;
using Engine::Vector3;

namespace {

/// Clockwise. Double precision lets right angles give exact corners.
Vector2 PointRotate(Vector2 pivot, Vector2 point, float degrees) {
    const double turn = degrees * std::numbers::pi / 180;
    const Vector2 arm = point - pivot;
    return {float(std::cos(turn) * arm.x + std::sin(turn) * arm.y + pivot.x),
            float(std::cos(turn) * arm.y - std::sin(turn) * arm.x + pivot.y)};
}

/// Positive when the point lies to the right of the edge.
float GetPointPos(Vector2 start, Vector2 end, Vector2 point) {
    return (end.y - start.y) * (point.x - start.x) - (end.x - start.x) * (point.y - start.y);
}

// A point this close to an edge lies on it, whatever rounding the crossing test would make of it.
constexpr double kOnEdge = 1e-5;

bool IsOnSegment(Vector2 start, Vector2 end, Vector2 point) {
    const double ex = double(end.x) - start.x, ey = double(end.y) - start.y;
    const double px = double(point.x) - start.x, py = double(point.y) - start.y;
    const double length = std::hypot(ex, ey);
    if (length == 0) return std::hypot(px, py) <= kOnEdge;
    const double along = (px * ex + py * ey) / length;
    return std::abs(ex * py - ey * px) / length <= kOnEdge && along >= -kOnEdge && along <= length + kOnEdge;
}

} // namespace

void ZoneArea::Place(Vector3 centre, Vector3 size, float angle) {
    const Vector3 half = size / 2;
    miny = centre.y - half.y;
    maxy = centre.y + half.y;
    m_Centre = centre.xz();
    m_Corners = {{{-half.x, half.z}, {half.x, half.z}, {half.x, -half.z}, {-half.x, -half.z}}};
    for (Vector2& corner : m_Corners) corner = PointRotate(m_Centre, m_Centre + corner, 360 - angle);
}

bool ZoneArea::Contains(Vector3 point) const {
    if (Is(GMEntityZoneComponet::ZoneAreaType::PolygonArea)) return IsInPolygon(point.xz());
    if (Is(GMEntityZoneComponet::ZoneAreaType::CircleArea)) return IsInCircle(point.xz());
    return miny <= point.y && point.y <= maxy && IsInRect2(point.xz());
}

bool ZoneArea::IsInCircle(Vector2 point) const {
    return std::sqrt(double((point - m_Centre).sqrMagnitude())) < (maxy - miny) / 2;
}

bool ZoneArea::IsInPolygon(Vector2 point) const {
    bool inside = false;
    for (size_t i = 0, previous = m_Polygon.size() - 1; i < m_Polygon.size(); previous = i++) {
        const Vector2 a = m_Polygon[i], b = m_Polygon[previous];
        if (IsOnSegment(a, b, point)) return true;
        // Even-odd: count the edges that a ray from the point towards +x crosses.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < double(b.x - a.x) * (point.y - a.y) / double(b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool ZoneArea::IsInRect2(Vector2 point) const {
    const auto& [a, b, c, d] = m_Corners;
    return GetPointPos(a, b, point) >= 0 && GetPointPos(b, c, point) >= 0 && GetPointPos(c, d, point) >= 0 &&
           GetPointPos(d, a, point) >= 0;
}

} // namespace BigWorld
