#pragma once

#include "engine/base/Ray.h"

namespace Engine {

/// The points p with Dot(normal, p) + distance == 0. The constructors normalise the normal.
struct Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    Plane(const Vector3& normal, float distance) : normal(normal.normalized()), distance(distance) {}
    Plane(const Vector3& normal, const Vector3& point);
    /// The normal points to the side from which the three points run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    /// Positive on the side that the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
    constexpr Vector3 ClosestPoint(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    /// False for a parallel ray (`enter` is 0) and for a plane behind the ray (`enter` is negative).
    bool Raycast(const Ray& ray, OUT float& enter) const;
    std::string ToString() const;
};

} // namespace Engine
