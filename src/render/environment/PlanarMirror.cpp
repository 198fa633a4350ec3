/*
 * Builds the matrix and the clip plane for a view mirrored in a plane.
 */
#include "render/environment/PlanarMirror.h"

using namespace Engine;

Matrix4x4 PlanarMirror::MirrorIn(const Transform& plane) {
    const Matrix4x4 pose = Matrix4x4::TRS(plane.position(), plane.rotation(), Vector3::one());
    // Into the plane's space, y flipped, and back: a point 2 above the plane lands 2 below it.
    return pose * Matrix4x4::Scale({1, -1, 1}) * pose.inverse();
}

Vector4 PlanarMirror::ClipPlane(const Matrix4x4& view, const Vector3& point, const Vector3& normal, float offset) {
    const Vector3 facing = view.MultiplyVector(normal).normalized();
    return {facing.x, facing.y, facing.z, -Vector3::Dot(view.MultiplyPoint3x4(point + normal * offset), facing)};
}
