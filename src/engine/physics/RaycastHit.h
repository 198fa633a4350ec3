#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// What a cast met. After a miss it has no collider and all its numbers are 0.
struct RaycastHit {
    Ref<Collider> collider;
    /// On the collider's surface.
    Vector3 point;
    Vector3 normal;
    /// How far the ray or the shape had gone.
    float distance = 0;

    /// None without a living collider.
    Ref<Transform> transform() const { return collider ? collider->transform() : nullptr; }
};

} // namespace Engine
