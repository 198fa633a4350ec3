#pragma once

#include "engine/base/Ray.h"
#include "engine/scene/Transform.h"

#include <optional>

namespace Engine {

class Camera;

/// Converts between screen points and the planes of rectangles. The camera is the canvas's event camera, so none stands
/// for an overlay. A conversion fails when the plane is seen edge-on or lies behind the camera.
class RectGeometry {
public:
    static bool ScreenPointToWorldPoint(const Ref<Transform>& rect, Vector2 screenPoint, const Ref<Camera>& camera,
                                        OUT Vector3& worldPoint);
    static bool ScreenPointToLocalPoint(const Ref<Transform>& rect, Vector2 screenPoint, const Ref<Camera>& camera,
                                        OUT Vector2& localPoint);
    static bool ContainsScreenPoint(const Ref<Transform>& rect, Vector2 screenPoint, const Ref<Camera>& camera);
    static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPoint);
    static Ray ScreenPointToRay(const Ref<Camera>& camera, Vector2 screenPoint);

    /// Where a ray meets the plane of a rectangle.
    struct HOST_ONLY Crossing {
        Vector2 localPoint;
        float distance;
        bool isFromBehind;
    };
    HOST_ONLY static std::optional<Crossing> Cross(const Transform& rect, const Ray& ray);

    /// The upright rectangle around `rect` in the local space of `space`. When `rect` lies below `space` the result is
    /// free of rounding from wherever the two are in the world.
    static Rect BoundsIn(const Ref<Transform>& space, const Ref<Transform>& rect);
    /// The upright rectangle around a transformed one, seen along z.
    static Rect TransformRect(const Matrix4x4& matrix, const Rect& rect);
};

} // namespace Engine
