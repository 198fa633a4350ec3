/*
 * Turns lens settings into a projection matrix, and a world-to-clip matrix into six planes against
 * which boxes and spheres are tested. A test rejects only what lies wholly behind one plane.
 */
#include "engine/render/Frustum.h"

namespace Engine {

Matrix4x4 Lens::Projection() const {
    constexpr float kTiny = 1e-3f;
    constexpr float kWidestView = 179;
    const float nearest = orthographic ? nearPlane : std::max(nearPlane, kTiny);
    const float farthest = std::max(farPlane, nearest + kTiny);
    const float shape = std::max(aspect, kTiny);
    if (!orthographic)
        return Matrix4x4::Perspective(Math::Clamp(fieldOfView, kTiny, kWidestView), shape, nearest, farthest);
    const float top = std::max(orthographicSize, kTiny);
    return Matrix4x4::Ortho(-top * shape, top * shape, -top, top, nearest, farthest);
}

Frustum::Frustum(const Matrix4x4& worldToClip) {
    for (int i = 0; i < 6; ++i) {
        // Clip space keeps -w <= x <= w, and the same for y and z, so i = 0 and 1 bound x, 2 and 3
        // y, 4 and 5 z.
        const Vector4 plane = worldToClip.GetRow(3) + worldToClip.GetRow(i / 2) * (i % 2 == 0 ? 1.0f : -1.0f);
        const float length = plane.xyz().magnitude();
        // Unit length makes w a distance that a radius can be compared with. A plane without a
        // direction becomes zero and rejects nothing.
        m_Planes[size_t(i)] = length > 0 ? plane / length : Vector4();
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    const Vector3& at = box.center;
    const Vector3& half = box.extents;
    for (const Vector4& plane : m_Planes) {
        // Half (1, 2, 3) against the normal (0, 1, 0) reaches 2, so the box is out once its center
        // is more than 2 behind.
        const float reach = std::abs(plane.x * half.x) + std::abs(plane.y * half.y) + std::abs(plane.z * half.z);
        if (plane.x * at.x + plane.y * at.y + plane.z * at.z + plane.w < -reach) return false;
    }
    return true;
}

bool Frustum::Intersects(const Vector3& center, float radius) const {
    return std::ranges::none_of(
        m_Planes, [&](const Vector4& plane) { return Vector3::Dot(plane.xyz(), center) + plane.w < -radius; });
}

} // namespace Engine
