#pragma once

#include "engine/base/Vector3.h"

namespace Engine {

/// A half-line. The constructor normalises the direction, so distances along a ray are world units.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    std::string ToString() const;
};

} // namespace Engine
