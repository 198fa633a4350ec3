/*
 * Turns each public cast into a Cast, which asks the collision world for candidates and tests the
 * exact shape of each. Rays, spheres and boxes all become a RoundedBox, so they share one path:
 * Candidates, then Against, then HitOf. Nearest, All and Into differ in which hits they keep. The
 * layer switches at the end edit the world's masks, which casts do not read.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CollisionShape.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/scene/Layers.h"

namespace Engine {
namespace {

/// One question: a shape, or a point for a ray, sent along a direction.
class Cast {
public:
    // The shapes require a unit direction, which also makes distances world lengths. A mover
    // without radius and extents counts as a ray, so a sphere of radius 0 passes through a solid
    // that contains its origin instead of hitting it at distance 0.
    Cast(const RoundedBox& mover, const Vector3& direction, float length, int layerMask)
        : m_Mover(mover), m_Direction(direction.normalized()), m_Length(length), m_LayerMask(layerMask),
          m_IsRay(mover.radius == 0 && mover.halfExtents.sqrMagnitude() == 0) {}

    bool Nearest(RaycastHit& hit) const {
        Collider* nearest = nullptr;
        Contact contact{.distance = m_Length};
        for (Collider* collider : Candidates()) {
            // Each hit shortens the reach for the candidates after it: with a limit of 10 and a
            // hit at 4, the next is tested up to 4. The last hit found is thus the nearest, in
            // whatever order candidates come.
            if (const std::optional<Contact> met = Against(*collider, contact.distance)) {
                nearest = collider;
                contact = *met;
            }
        }
        // A miss also overwrites what the caller had in `hit`.
        hit = nearest ? HitOf(nearest, contact) : RaycastHit();
        return nearest != nullptr;
    }

    std::vector<RaycastHit> All() const {
        std::vector<RaycastHit> hits;
        for (Collider* collider : Candidates()) {
            if (const std::optional<Contact> met = Against(*collider, m_Length)) hits.push_back(HitOf(collider, *met));
        }
        return hits;
    }

    int Into(std::span<RaycastHit> hits) const {
        size_t count = 0;
        for (Collider* collider : Candidates()) {
            // Checked before the test, so an empty span gives 0 and nothing is written past the
            // end.
            if (count == hits.size()) break;
            if (const std::optional<Contact> met = Against(*collider, m_Length)) hits[count++] = HitOf(collider, *met);
        }
        return int(count);
    }

private:
    static RaycastHit HitOf(Collider* collider, const Contact& contact) {
        return {collider, contact.point, contact.normal, contact.distance};
    }

    std::span<Collider* const> Candidates() const {
        const Bounds start = m_IsRay ? Bounds(m_Mover.center, Vector3::zero()) : m_Mover.bounds();
        // A zero or NaN length fails the comparison, while an infinite one passes.
        const bool isSound = start.max().isFinite() && m_Direction.sqrMagnitude() > 0 && m_Length > 0;
        if (!isSound) return {};
        // The span views the world's shared list, so nothing in the loops over it may start
        // another search.
        return CollisionWorld::Current().Along(start, m_Direction, m_Length, m_LayerMask);
    }

    std::optional<Contact> Against(const Collider& collider, float length) const {
        // Triggers are sifted out here, because Along returns them like other colliders.
        if (collider.isTrigger && !Physics::castsHitTriggers()) return std::nullopt;
        const CollisionShape& shape = *collider.shape();
        return m_IsRay ? shape.CastRay(m_Mover.center, m_Direction, length)
                       : shape.Sweep(m_Mover, m_Direction, length, InitialOverlap::Hits);
    }

    RoundedBox m_Mover;
    Vector3 m_Direction;
    float m_Length;
    int m_LayerMask;
    bool m_IsRay;
};

RoundedBox Sphere(const Vector3& center, float radius) {
    return {.center = center, .radius = std::abs(radius)};
}

RoundedBox Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    // Takes the larger of each extent and its negative, so (-1, 2, 0) becomes (1, 2, 0).
    return {center, rotation.normalized(), Vector3::Max(halfExtents, -halfExtents)};
}

// MeetsOf throws for an index outside its array, so the layer switches ask this first.
bool IsLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

} // namespace

bool Physics::castsHitTriggers() {
    return CollisionWorld::Current().castsHitTriggers;
}
void Physics::set_castsHitTriggers(bool hit) {
    CollisionWorld::Current().castsHitTriggers = hit;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Cast({origin}, direction, maxDistance, layerMask).Nearest(hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    return Cast(Sphere(origin, radius), direction, maxDistance, layerMask).Nearest(hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& rotation, float maxDistance, int layerMask) {
    return Cast(Box(center, halfExtents, rotation), direction, maxDistance, layerMask).Nearest(hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return Cast({ray.origin}, ray.direction, maxDistance, layerMask).All();
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask) {
    return Cast(Sphere(ray.origin, radius), ray.direction, maxDistance, layerMask).All();
}

std::vector<RaycastHit> Physics::BoxCastAll(const Ray& ray, const Vector3& halfExtents, const Quaternion& rotation,
                                            float maxDistance, int layerMask) {
    return Cast(Box(ray.origin, halfExtents, rotation), ray.direction, maxDistance, layerMask).All();
}

// When more colliders are hit than the span holds, the nearest may be among those left out,
// because candidates are not sorted by distance.
int Physics::RaycastInto(std::span<RaycastHit> hits, const Ray& ray, float maxDistance, int layerMask) {
    return Cast({ray.origin}, ray.direction, maxDistance, layerMask).Into(hits);
}

int Physics::SphereCastInto(std::span<RaycastHit> hits, const Ray& ray, float radius, float maxDistance,
                            int layerMask) {
    return Cast(Sphere(ray.origin, radius), ray.direction, maxDistance, layerMask).Into(hits);
}

int Physics::BoxCastInto(std::span<RaycastHit> hits, const Ray& ray, const Vector3& halfExtents,
                         const Quaternion& rotation, float maxDistance, int layerMask) {
    return Cast(Box(ray.origin, halfExtents, rotation), ray.direction, maxDistance, layerMask).Into(hits);
}

void Physics::IgnoreLayerCollision(int first, int second, bool ignore) {
    if (!IsLayer(first) || !IsLayer(second)) return;
    // Both directions are written to keep the pair symmetric: ignoring 3 and 5 clears bit 5 in the
    // mask of 3 and bit 3 in the mask of 5. For a layer paired with itself, both passes write the
    // same bit.
    for (const auto& [layer, other] : {std::pair(first, second), std::pair(second, first)}) {
        int& meets = CollisionWorld::Current().MeetsOf(layer);
        meets = ignore ? meets & ~Layers::Bit(other) : meets | Layers::Bit(other);
    }
}

bool Physics::GetIgnoreLayerCollision(int first, int second) {
    // One mask is enough, since the setter writes both; a number that is no layer gives false.
    return IsLayer(first) && IsLayer(second) && !Layers::Contains(CollisionWorld::Current().MeetsOf(first), second);
}

} // namespace Engine
