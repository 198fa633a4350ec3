#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Matrix4x4.h"

#include <array>

namespace Engine {

/// The settings that cameras and projectors share.
struct HOST_ONLY Lens {
    bool orthographic;
    float orthographicSize;
    float fieldOfView;
    float aspect;
    float nearPlane;
    float farPlane;

    /// Settings that enclose no volume are taken as the nearest that do.
    Matrix4x4 Projection() const;
};

/// The volume that a camera or projector sees. Its tests may accept something just outside a corner.
class HOST_ONLY Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& worldToClip);

    bool Intersects(const Bounds& box) const;
    bool Intersects(const Vector3& center, float radius) const;

private:
    /// Unit normals point inwards; w is the distance term.
    std::array<Vector4, 6> m_Planes;
};

} // namespace Engine
