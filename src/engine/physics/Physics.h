#pragma once

#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <span>

namespace Engine {

/// Casts against the colliders of all scenes as they stand at this moment, and the switches for pairs of layers.
///
/// A direction need not have length 1; a zero direction hits nothing. Rays pass through back faces and through solids
/// that contain their origin. A sphere or box that overlaps a collider at its start hits it at distance 0, with a
/// normal against the direction.
class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;
    /// Every layer but "IgnoreRaycast".
    static constexpr int kDefaultLayers = ~(1 << 2);

    /// Whether casts hit triggers; they do unless this is switched off.
    static bool castsHitTriggers();
    static void set_castsHitTriggers(bool hit);

    /// These give the nearest hit.
    static bool Raycast(const Ray& ray, OUT RaycastHit& hit, float maxDistance = kUnlimited,
                        int layerMask = kDefaultLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, OUT RaycastHit& hit,
                        float maxDistance = kUnlimited, int layerMask = kDefaultLayers);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, OUT RaycastHit& hit,
                           float maxDistance = kUnlimited, int layerMask = kDefaultLayers);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        OUT RaycastHit& hit, const Quaternion& rotation = Quaternion::identity(),
                        float maxDistance = kUnlimited, int layerMask = kDefaultLayers);

    /// These give one hit for each collider on the way, in no particular order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                              int layerMask = kDefaultLayers);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kUnlimited,
                                                 int layerMask = kDefaultLayers);
    static std::vector<RaycastHit> BoxCastAll(const Ray& ray, const Vector3& halfExtents,
                                              const Quaternion& rotation = Quaternion::identity(),
                                              float maxDistance = kUnlimited, int layerMask = kDefaultLayers);

    /// The same without allocating: they stop when `hits` is full, leave its other entries alone and give the count.
    HOST_ONLY static int RaycastInto(std::span<RaycastHit> hits, const Ray& ray, float maxDistance = kUnlimited,
                                     int layerMask = kDefaultLayers);
    HOST_ONLY static int SphereCastInto(std::span<RaycastHit> hits, const Ray& ray, float radius,
                                        float maxDistance = kUnlimited, int layerMask = kDefaultLayers);
    HOST_ONLY static int BoxCastInto(std::span<RaycastHit> hits, const Ray& ray, const Vector3& halfExtents,
                                     const Quaternion& rotation = Quaternion::identity(),
                                     float maxDistance = kUnlimited, int layerMask = kDefaultLayers);

    /// Layers that ignore each other neither block controllers nor set off triggers; casts are not affected. A number
    /// that is no layer, such as the -1 of an unknown name, changes nothing.
    static void IgnoreLayerCollision(int first, int second, bool ignore = true);
    static bool GetIgnoreLayerCollision(int first, int second);
};

} // namespace Engine
