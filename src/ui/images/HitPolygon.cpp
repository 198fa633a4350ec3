#include "ui/images/HitPolygon.h"

#include "engine/scene/Transform.h"

using namespace Engine;

namespace XGUI {

bool HitPolygon::OverlapPoint(Vector3 worldPoint) const {
    const Vector2 point = transform()->InverseTransformPoint(worldPoint).xy();
    if (points.empty()) return transform()->rect().Contains(point);

    // A ray to the right crosses the outline an odd number of times from inside.
    bool isInside = false;
    Vector2 from = points.back();
    for (const Vector2& to : points) {
        const bool spansRay = (from.y > point.y) != (to.y > point.y);
        if (spansRay && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) isInside = !isInside;
        from = to;
    }
    return isInside;
}

} // namespace XGUI
