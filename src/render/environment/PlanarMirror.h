#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/base/Vector4.h"
#include "engine/scene/Transform.h"

/// The maths of views mirrored in a plane, which water and mirrors share.
struct HOST_ONLY PlanarMirror {
    /// Mirrors the world in the x-z plane of `plane`.
    static Engine::Matrix4x4 MirrorIn(const Engine::Transform& plane);
    /// The plane through `point` moved `offset` along `normal`, in the space of `view`, that keeps what lies on the
    /// side of `normal`: the clip plane of an oblique projection.
    static Engine::Vector4 ClipPlane(const Engine::Matrix4x4& view, const Engine::Vector3& point,
                                     const Engine::Vector3& normal, float offset);
};
