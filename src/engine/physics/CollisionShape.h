#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Markers.h"
#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

/// All points within `radius` of a box. With some of its sizes zero it is a box, a capsule or a sphere, so this one
/// form describes every convex collider and everything that is swept.
struct HOST_ONLY RoundedBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
    float radius = 0;

    /// An upright capsule, `height` from end to end before it is scaled.
    static RoundedBox Capsule(const Vector3& center, float radius, float height, const Vector3& scale);

    Bounds bounds() const;
};

/// Where something meets a shape: a point on the shape and the unit normal that leads away from it.
struct HOST_ONLY Contact {
    Vector3 point;
    Vector3 normal;
    /// How far a cast went, or how deep an overlap is.
    float distance = 0;
};

/// What a sweep makes of the surfaces that it overlaps before it has moved.
enum class InitialOverlap {
    /// They are hit at distance 0.
    Hits,
    /// They are hit only when the sweep leads further into them, so that a mover can slide along them and get away.
    BlocksApproach,
};

/// A search tree over triangles in their own space, which any number of shapes can share.
class TriangleTree;

/// The geometry of one collider where it stands in the world, and the exact tests against it. Directions are unit
/// vectors; lengths may be infinite.
class HOST_ONLY CollisionShape {
public:
    virtual ~CollisionShape() = default;

    /// The front of a triangle is the side from which its corners run clockwise. Triangles without an area, or with a
    /// corner that is missing or not finite, are left out; the result is empty when none remains.
    static std::shared_ptr<TriangleTree> BuildTree(std::span<const Vector3> vertices, std::span<const int> indices);

    /// Both reuse the shape in `slot` when they can, so that moving a collider allocates nothing.
    static void Place(std::unique_ptr<CollisionShape>& slot, const RoundedBox& solid);
    static void Place(std::unique_ptr<CollisionShape>& slot, const std::shared_ptr<TriangleTree>& tree,
                      const Matrix4x4& toWorld);

    virtual Bounds bounds() const = 0;

    /// Back faces are not hit, nor is a solid that contains the origin.
    virtual std::optional<Contact> CastRay(const Vector3& origin, const Vector3& direction, float length) const = 0;
    virtual std::optional<Contact> Sweep(const RoundedBox& mover, const Vector3& direction, float length,
                                         InitialOverlap initialOverlap) const = 0;
    /// The deepest overlap: moving `other` along the normal by the distance ends it.
    virtual std::optional<Contact> Overlap(const RoundedBox& other) const = 0;

    /// The shape as a solid; null for triangles.
    virtual const RoundedBox* solid() const = 0;
    /// Adds the surface in world space, three corners for each triangle. Round surfaces are approximated.
    virtual void AppendTriangles(std::vector<Vector3>& corners) const = 0;
};

} // namespace Engine
