/*
 * Implements the geometry of rectangles, rays, planes and boxes that is not inline in their
 * headers. Box tests compare corners axis by axis, and the other box operations work from the same
 * corners or from the centre and half-sizes. The ray tests report a distance along the ray, which
 * is in world units as long as its direction has unit length.
 */
#include "engine/base/Bounds.h"
#include "engine/base/Format.h"
#include "engine/base/Matrix4x4.h"
#include "engine/base/Plane.h"
#include "engine/base/Ray.h"
#include "engine/base/Rect.h"

namespace Engine {

namespace {

// Equality passes, so boxes that only touch do intersect, and a point on a face is contained.
bool NoneAbove(const Vector3& a, const Vector3& b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}
Vector3 Absolute(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

} // namespace

Rect Rect::Intersection(const Rect& a, const Rect& b) {
    const Vector2 low = Vector2::Max(a.min(), b.min());
    // The size is held at zero or more: spans 0 to 2 and 5 to 9 give low 5 and size 2 - 5 = -3,
    // which becomes 0.
    return {low, Vector2::Max(Vector2::Min(a.max(), b.max()) - low, Vector2::zero())};
}

std::string Rect::ToString() const {
    return Format("(x:{0}, y:{1}, width:{2}, height:{3})", x, y, width, height);
}

std::string Ray::ToString() const {
    return Format("(origin:{0}, direction:{1})", origin, direction);
}

// The distance needs the normalised member, not the parameter of the same name. That works because
// `normal` is declared, and so initialised, before `distance`.
Plane::Plane(const Vector3& normal, const Vector3& point)
    : normal(normal.normalized()), distance(-Vector3::Dot(this->normal, point)) {}

// Normalising the edges first makes the length of the cross product depend on the angle between
// them, not on the size of the triangle.
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : Plane(Vector3::Cross((b - a).normalized(), (c - a).normalized()), a) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    // Solves the plane equation for a point on the ray: 5 above the plane and heading straight at
    // it, approach is -1 and enter is 5.
    enter = Math::Approximately(approach, 0) ? 0 : -GetDistanceToPoint(ray.origin) / approach;
    return enter > 0;
}

std::string Plane::ToString() const {
    return Format("(normal:{0}, distance:{1})", normal, distance);
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}
void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}
void Bounds::Expand(float amount) {
    Expand(Vector3::one() * amount);
}
void Bounds::Expand(const Vector3& amount) {
    // The amount is growth of the full size, so each side moves by half of it.
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    return NoneAbove(min(), point) && NoneAbove(point, max());
}
bool Bounds::Intersects(const Bounds& other) const {
    return NoneAbove(min(), other.max()) && NoneAbove(other.min(), max());
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0;
    const Vector3 low = min() - ray.origin, high = max() - ray.origin;
    // Starting at 0 clips the line to the ray: an origin inside the box gives distance 0, and a
    // box behind gives a negative `leave` and so a miss.
    float enter = 0, leave = Math::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.direction[axis];
        // A ray parallel to these two faces never crosses them, so it hits only if it starts
        // between them. Dividing could give 0 / 0.
        if (speed == 0) {
            if (low[axis] > 0 || high[axis] < 0) return false;
            continue;
        }
        const float a = low[axis] / speed, b = high[axis] / speed;
        // The ray is inside the box only while it is between the faces of all three axes, hence
        // the latest entry and the earliest exit. A negative speed swaps a and b, which min and
        // max undo.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) return false;
    distance = enter;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return Vector3::Min(Vector3::Max(point, min()), max());
}
float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // Summing the absolute reach of each half-axis gives the tightest upright box around the
    // turned one without visiting eight corners. Half-sizes of 1 turned 45 degrees about z reach
    // 0.707 + 0.707 = 1.414 along x and y.
    const Vector3 reach = Absolute(matrix.MultiplyVector({extents.x, 0, 0})) +
                          Absolute(matrix.MultiplyVector({0, extents.y, 0})) +
                          Absolute(matrix.MultiplyVector({0, 0, extents.z}));
    return {matrix.MultiplyPoint3x4(center), reach * 2};
}

std::string Bounds::ToString() const {
    return Format("(center:{0}, extents:{1})", center, extents);
}

} // namespace Engine
