/*
 * Casts rays from screen points onto the planes of rectangles and measures rectangles in other
 * spaces. The point conversions all go through `ScreenPointToRay` and `Cross`, so they agree on
 * what counts as a miss. The bounds functions multiply matrices instead and end in
 * `TransformRect`.
 */
#include "engine/ui/canvas/RectGeometry.h"

#include "engine/render/Camera.h"

namespace Engine {
namespace {

/// How far in front of the screen the rays of an overlay begin.
constexpr float kOverlayRayDepth = 10000;

} // namespace

// Solves origin + distance * direction = position + x * right + y * up. For an unscaled rectangle
// at the world origin, a ray from (3, 4, -10) along z has `facing` 1 and yields the point (3, 4)
// at distance 10.
std::optional<RectGeometry::Crossing> RectGeometry::Cross(const Transform& rect, const Ray& ray) {
    // Cramer's rule on the two axes needs no inverse matrix, so it is cheap and indifferent to a z scale of 0.
    const Matrix4x4& matrix = rect.localToWorldMatrix();
    const Vector3 right(matrix.m00, matrix.m10, matrix.m20);
    const Vector3 up(matrix.m01, matrix.m11, matrix.m21);
    const Vector3 normal = Vector3::Cross(right, up);
    const float facing = Vector3::Dot(normal, ray.direction);
    // Zero when the ray runs along the plane, and also when a scale of 0 on x or y leaves no
    // plane.
    if (facing == 0) return std::nullopt;

    const Vector3 offset = ray.origin - matrix.position();
    // Counted in lengths of the ray's direction, so it is a world distance only if that has length
    // 1.
    const float distance = -Vector3::Dot(normal, offset) / facing;
    const Vector3 sideways = Vector3::Cross(ray.direction, offset);
    const Vector2 point(Vector3::Dot(sideways, up) / facing, -Vector3::Dot(sideways, right) / facing);
    // Written as a negation so that a NaN distance is rejected too.
    if (!(distance >= 0) || !point.isFinite()) return std::nullopt;

    // A mirroring scale turns the normal round, but not the side that counts as the front.
    const bool isFromBehind = Vector3::Dot(Vector3(matrix.m02, matrix.m12, matrix.m22), ray.direction) < 0;
    return Crossing{point, distance, isFromBehind};
}

Ray RectGeometry::ScreenPointToRay(const Ref<Camera>& camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint));
    return {Vector3(screenPoint, -kOverlayRayDepth), Vector3::forward()};
}

// A miss sets the point to zero, which is also a valid point, so callers must look at the result.
bool RectGeometry::ScreenPointToLocalPoint(const Ref<Transform>& rect, Vector2 screenPoint, const Ref<Camera>& camera,
                                           Vector2& localPoint) {
    const std::optional<Crossing> crossing = Cross(*rect, ScreenPointToRay(camera, screenPoint));
    localPoint = crossing ? crossing->localPoint : Vector2::zero();
    return crossing.has_value();
}

bool RectGeometry::ScreenPointToWorldPoint(const Ref<Transform>& rect, Vector2 screenPoint, const Ref<Camera>& camera,
                                           Vector3& worldPoint) {
    Vector2 localPoint;
    const bool crosses = ScreenPointToLocalPoint(rect, screenPoint, camera, localPoint);
    worldPoint = crosses ? rect->TransformPoint(Vector3(localPoint)) : Vector3::zero();
    return crosses;
}

bool RectGeometry::ContainsScreenPoint(const Ref<Transform>& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
    Vector2 localPoint;
    return ScreenPointToLocalPoint(rect, screenPoint, camera, localPoint) && rect->rect().Contains(localPoint);
}

Vector2 RectGeometry::WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPoint) {
    return camera ? camera->WorldToScreenPoint(worldPoint).xy() : worldPoint.xy();
}

Rect RectGeometry::BoundsIn(const Ref<Transform>& space, const Ref<Transform>& rect) {
    if (!rect->IsChildOf(space))
        return TransformRect(space->worldToLocalMatrix() * rect->localToWorldMatrix(), rect->rect());
    Matrix4x4 matrix;
    // Stops below `space`, whose own placement must not count. Each parent is multiplied on the
    // left because it applies after its child.
    for (Ref<Transform> node = rect; node != space; node = node->parent())
        matrix = Matrix4x4::TRS(node->localPosition(), node->localRotation(), node->localScale()) * matrix;
    return TransformRect(matrix, rect->rect());
}

// The absolute values keep the size positive under turns and mirroring. A 4 x 2 rectangle turned
// by 90 degrees has m01 = -1 and m10 = 1, which gives 2 x 4.
Rect RectGeometry::TransformRect(const Matrix4x4& matrix, const Rect& rect) {
    const Vector2 centre = matrix.MultiplyPoint3x4(Vector3(rect.center())).xy();
    const Vector2 size(std::abs(matrix.m00) * rect.width + std::abs(matrix.m01) * rect.height,
                       std::abs(matrix.m10) * rect.width + std::abs(matrix.m11) * rect.height);
    return {centre - size / 2, size};
}

} // namespace Engine
