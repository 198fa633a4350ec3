#pragma once

#include "engine/base/Vector3.h"

namespace Engine {

struct Matrix4x4;
struct Ray;

/// A box along the axes. Its faces belong to it.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds MinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vector3 size() const { return extents * 2; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void set_size(const Vector3& value) { extents = value * 0.5f; }
    void set_min(const Vector3& value) { SetMinMax(value, max()); }
    void set_max(const Vector3& value) { SetMinMax(min(), value); }
    void SetMinMax(const Vector3& min, const Vector3& max) { *this = MinMax(min, max); }

    /// Grows just enough to hold the point or the box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size on each axis.
    void Expand(float amount);
    void Expand(const Vector3& amount);

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// `distance` is where the ray enters: 0 from inside, and on a miss.
    bool IntersectRay(const Ray& ray, OUT float& distance) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    /// 0 for a point inside.
    float SqrDistance(const Vector3& point) const;
    /// The smallest box around this one after an affine transformation.
    Bounds Transformed(const Matrix4x4& matrix) const;
    std::string ToString() const;

    constexpr bool operator==(const Bounds& other) const { return center == other.center && extents == other.extents; }
};

} // namespace Engine
