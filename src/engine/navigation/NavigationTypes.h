#pragma once

#include "engine/base/Vector3.h"

#include <limits>

namespace Engine {

enum class NavigationPathStatus {
    Complete,
    /// The path ends as near to the target as one can get.
    Partial,
    Invalid,
};

/// A place on the navigation mesh that a question led to.
struct NavigationHit {
    /// Whether something was found; for a ray, whether it was stopped.
    bool hit = false;
    Vector3 position;
    /// On an edge: level, and pointing into the mesh.
    Vector3 normal;
    /// From the point that was asked about.
    float distance = std::numeric_limits<float>::infinity();
    /// The bit of the area at the position.
    int mask = 0;
};

} // namespace Engine
