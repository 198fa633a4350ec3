/*
 * Answers ray casts, sweeps and overlaps against rounded boxes and triangle meshes. Most questions
 * come down to pairs of convex cores with a rounding radius: Separate measures the gap of a pair,
 * SweepConvex repeats that along a motion, and OverlapAlong takes over where the cores touch and
 * no gap exists. A mesh first lets its TriangleTree pick nearby triangles in local space, then
 * judges them in world space, so distances need no conversion. BuildTree prepares the tree that
 * meshes share, and the Place functions fill or replace the shape in a slot.
 */
#include "engine/physics/CollisionShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// In single precision the distance solver is off by millimetres against a floor a few hundred units wide, which is
// enough to snag a character on it.
static_assert(std::is_same_v<btScalar, double>, "link the double-precision build of Bullet");

namespace Engine {
namespace {

/// A sweep stops this far from a surface, so that the closest points stay apart and give a normal.
constexpr double kTouch = 1e-6;
/// Motion that closes in on a surface more slowly than this, per unit moved, runs along it.
constexpr double kParallel = 1e-6;
/// Triangles are this much larger to a ray, as a fraction of their size, so that none slips between two neighbours.
constexpr double kSeam = 1e-7;
// Widens a tree search on every side and at both ends, so that a triangle which the way barely
// touches is not lost to rounding.
constexpr double kSearchPadding = 1e-3;
// A sweep that has not settled after this many advances counts as a miss.
constexpr int kMostAdvances = 48;
// Bullet's quantized tree keeps a triangle's index in 21 bits, so a mesh of 2,097,152 triangles or
// more gets the unquantized one.
constexpr size_t kMostQuantizedTriangles = 1 << 21;

using Triangle = std::array<btVector3, 3>;

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 ToEngine(const btVector3& v) {
    return Vector3(float(v.x()), float(v.y()), float(v.z()));
}
btVector3 Splat(double value) {
    return btVector3(value, value, value);
}

// Bullet divides by the squared length when it turns a quaternion into a matrix, so an all-zero
// rotation is taken as no rotation, and other lengths need no normalizing.
btTransform PoseOf(const RoundedBox& box) {
    const btQuaternion rotation(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w);
    return btTransform(rotation.length2() > 0 ? rotation : btQuaternion::getIdentity(), ToBullet(box.center));
}

// The length is twice the area, hence near zero for a degenerate triangle, and the order of the
// corners decides the side: (0,0,0), (1,0,0), (0,1,0) face (0,0,1).
btVector3 FrontOf(const Triangle& t) {
    return (t[1] - t[0]).cross(t[2] - t[0]);
}

/// A convex core and the rounding around it, as the distance solver takes them.
struct Convex {
    // Not owned: it points into a BoxConvex or TriangleConvex, which must outlive every Convex
    // copied from it.
    const btConvexShape* core;
    btTransform pose;
    double radius;
};

class BoxConvex : public Convex {
public:
    // The base receives the address of m_Box before that member is constructed, which works
    // because it merely stores it. The unit size is a placeholder that the body replaces.
    explicit BoxConvex(const RoundedBox& box) : Convex{&m_Box, PoseOf(box), box.radius}, m_Box(Splat(1)) {
        // The margin goes first, since setMargin adjusts the dimensions. The half extents are then
        // stored as they are, zeros included, so a core may shrink to a segment or a point.
        m_Box.setMargin(0);
        m_Box.setImplicitShapeDimensions(ToBullet(box.halfExtents));
    }
    // A copy's `core` would still point at the box of the object it was copied from.
    BoxConvex(const BoxConvex&) = delete;

private:
    btBoxShape m_Box;
};

class TriangleConvex : public Convex {
public:
    explicit TriangleConvex(const Triangle& t)
        : Convex{&m_Triangle, btTransform::getIdentity(), 0}, m_Triangle(t[0], t[1], t[2]) {
        m_Triangle.setMargin(0);
    }
    TriangleConvex(const TriangleConvex&) = delete;

private:
    btTriangleShape m_Triangle;
};

struct Separation {
    /// Between the rounded surfaces; negative when they overlap.
    double gap;
    // On the rounded surface of the fixed one, not on its core.
    btVector3 point;
    // Of unit length, pointing from the fixed one to the mover.
    btVector3 normal;

    Contact At(double distance) const { return {ToEngine(point), ToEngine(normal), float(distance)}; }
};

/// The closest point of `fixed` to `mover`; none when even their cores touch.
std::optional<Separation> Separate(const Convex& mover, const Convex& fixed) {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(mover.core, mover.pose, fixed.core, fixed.pose, btVector3(0, 1, 0), result))
        return std::nullopt;
    const btVector3 apart = result.witnesses[0] - result.witnesses[1];
    const double distance = apart.length();
    // Cores this close give no dependable direction, so they count as touching.
    if (distance < kTouch / 100) return std::nullopt;
    const btVector3 normal = apart / distance;
    // Cores 0.8 apart with radii of 0.5 and 0 leave a gap of 0.3. With radii of 0.5 and 0.4 the
    // gap is -0.1: the roundings overlap, yet the normal is still known.
    return Separation{distance - mover.radius - fixed.radius, result.witnesses[1] + normal * fixed.radius, normal};
}

/// Advances to the plane that separates the two, again and again. Their distance is a convex function of the way
/// gone, so this never overshoots, and it reaches a flat face in one step.
std::optional<Contact> SweepConvex(Convex mover, const Convex& fixed, const btVector3& direction, double length,
                                   InitialOverlap initialOverlap) {
    const btVector3 start = mover.pose.getOrigin();
    std::optional<Separation> separation = Separate(mover, fixed);
    // A start in contact is a hit at distance 0 whose normal faces against the motion, whatever
    // the surface's own direction. The mover's centre stands in for the point when the cores touch
    // and there is no closest one.
    if (initialOverlap == InitialOverlap::Hits && (!separation || separation->gap <= 0))
        return Contact{ToEngine(separation ? separation->point : start), ToEngine(-direction), 0};
    // Otherwise touching cores are no hit, so the mover can travel out. If only the roundings
    // overlap, the loop below decides: moving inwards hits at 0, moving away misses.
    if (!separation) return std::nullopt;

    double travelled = 0;
    for (int advance = 0; advance < kMostAdvances; ++advance) {
        // The share of each unit moved that closes the gap. Once it is not positive, a convex
        // distance cannot shrink later on, so the sweep may end here.
        const double closing = -direction.dot(separation->normal);
        if (closing <= kParallel) return std::nullopt;
        // A gap of 0.3 closed at 0.5 per unit moved is used up 0.6 further on.
        const double arrival = travelled + std::max(separation->gap, 0.0) / closing;
        if (arrival > length + kTouch) return std::nullopt;
        if (separation->gap <= 2 * kTouch) return separation->At(arrival);

        // Stops short by enough to leave a gap of kTouch before a flat face, which the test above
        // accepts in the next round. The gap exceeded 2 * kTouch to get here, so each advance goes
        // forward.
        travelled = arrival - kTouch / closing;
        mover.pose.setOrigin(start + direction * travelled);
        const std::optional<Separation> next = Separate(mover, fixed);
        // If the cores touch at the new place there is no fresh normal, so the last one is
        // reported.
        if (!next) return Contact{ToEngine(separation->point), ToEngine(separation->normal), float(arrival)};
        separation = next;
    }
    return std::nullopt;
}

/// How far `convex` reaches along a unit direction.
double Reach(const Convex& convex, const btVector3& direction) {
    // A vector multiplied by the basis from the left is turned by its transpose, which brings the
    // world direction into the core's space.
    const btVector3 corner = convex.core->localGetSupportingVertexWithoutMargin(direction * convex.pose.getBasis());
    return convex.pose(corner).dot(direction) + convex.radius;
}

/// The overlap of two whose cores touch, to be ended along a given normal.
Contact OverlapAlong(const Convex& mover, const Convex& fixed, const btVector3& normal) {
    // The depth is how far the mover reaches behind the surface plane. With a floor at y = 0 and a
    // mover whose lowest point is at y = -0.2, an upward normal gives 0 + 0.2. The point is the
    // mover's centre projected onto that plane.
    const double behind = Reach(mover, -normal);
    const double surface = Reach(fixed, normal);
    const btVector3& centre = mover.pose.getOrigin();
    return {ToEngine(centre + normal * (surface - centre.dot(normal))), ToEngine(normal), float(surface + behind)};
}

// An overlap's Contact carries the depth as a positive distance, so a gap of -0.05 becomes 0.05.
// Surfaces that exactly touch do not overlap.
std::optional<Contact> OverlapOf(const Separation& separation) {
    return separation.gap < 0 ? std::optional(separation.At(-separation.gap)) : std::nullopt;
}

/// The stretch of a ray that lies inside a box.
struct Stretch {
    double enter = -BT_LARGE_FLOAT;
    double leave = BT_LARGE_FLOAT;
    int enterAxis = 0;
};

std::optional<Stretch> ClipRay(const btVector3& origin, const btVector3& direction, const btVector3& min,
                               const btVector3& max) {
    Stretch stretch;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces is either outside them for good or not limited by
        // them; dividing could give 0 / 0.
        if (direction[axis] == 0) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
            continue;
        }
        const double first = (min[axis] - origin[axis]) / direction[axis];
        const double second = (max[axis] - origin[axis]) / direction[axis];
        // The ray is inside the box only after entering between all three pairs of faces, so the
        // latest entry counts, and its axis tells which face was met. From -2 along +1, faces at
        // -1 and 1 give 1 and 3.
        if (std::min(first, second) > stretch.enter) {
            stretch.enter = std::min(first, second);
            stretch.enterAxis = axis;
        }
        stretch.leave = std::min(stretch.leave, std::max(first, second));
    }
    // A box wholly behind the origin is dropped. An origin inside the box gives a negative
    // `enter`, which callers must handle.
    return stretch.enter <= stretch.leave && stretch.leave >= 0 ? std::optional(stretch) : std::nullopt;
}

/// How far along a ray the front of a triangle lies, in lengths of `direction`.
std::optional<double> RayToFront(const btVector3& origin, const btVector3& direction, const Triangle& t) {
    const btVector3 first = t[1] - t[0], second = t[2] - t[0], offset = origin - t[0];
    const btVector3 across = direction.cross(second);
    // Equals minus the direction's dot product with FrontOf, so it is positive only for a ray that
    // runs against the front. Back faces and edge-on triangles are left out.
    const double facing = first.dot(across);
    if (facing <= 0) return std::nullopt;
    const btVector3 lever = offset.cross(first);
    const double u = offset.dot(across) / facing, v = direction.dot(lever) / facing;
    if (u < -kSeam || v < -kSeam || u + v > 1 + kSeam) return std::nullopt;
    // May be negative when the triangle lies behind the origin; the caller checks. For corners
    // (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, 2) along (0,0,-1), `facing` is 1, u
    // and v are 0.25, and the result is 2.
    return second.dot(lever) / facing;
}

// Hands Bullet's triangles to a callable. The callable is kept by value, so whatever it gathers
// must be captured by reference to reach the caller.
template <class Visit> class TriangleVisitor final : public btTriangleCallback {
public:
    explicit TriangleVisitor(Visit visit) : m_Visit(visit) {}
    void processTriangle(btVector3* corners, int, int) override {
        m_Visit(Triangle{corners[0], corners[1], corners[2]});
    }

private:
    Visit m_Visit;
};

// A shape that moves is written at every move and read by every question near it; aligned, it fills one cache line
// rather than straddling two.
class alignas(64) SolidShape final : public CollisionShape {
public:
    void Set(const RoundedBox& solid) { m_Solid = solid; }

    Bounds bounds() const override { return m_Solid.bounds(); }
    const RoundedBox* solid() const override { return &m_Solid; }

    std::optional<Contact> CastRay(const Vector3& origin, const Vector3& direction, float length) const override {
        // Without rounding the faces are exact planes and clipping suffices. Otherwise the ray is
        // swept as a point, and a start inside, which comes back as distance 0, is dropped as the
        // box test drops it.
        if (m_Solid.radius == 0) return CastRayAtBox(ToBullet(origin), ToBullet(direction), length);
        const std::optional<Contact> hit = Sweep(RoundedBox{.center = origin}, direction, length, InitialOverlap::Hits);
        return hit && hit->distance > 0 ? hit : std::nullopt;
    }

    std::optional<Contact> Sweep(const RoundedBox& mover, const Vector3& direction, float length,
                                 InitialOverlap initialOverlap) const override {
        // SweepConvex copies only the Convex part, whose `core` points into these temporaries;
        // they last until the call returns.
        return SweepConvex(BoxConvex(mover), BoxConvex(m_Solid), ToBullet(direction), length, initialOverlap);
    }

    std::optional<Contact> Overlap(const RoundedBox& other) const override {
        const BoxConvex mover(other), fixed(m_Solid);
        if (const std::optional<Separation> separation = Separate(mover, fixed)) return OverlapOf(*separation);
        std::optional<Contact> shallowest;
        // With touching cores, each of the fixed box's six face directions is tried as the way
        // out. As `<=` lets a later one win a tie, +Y is preferred: two cubes of side 1 at the
        // same place give a depth of 1 six times, and the way out is up.
        for (int axis : {0, 2, 1}) {
            for (double side : {-1.0, 1.0}) {
                const Contact way = OverlapAlong(mover, fixed, fixed.pose.getBasis().getColumn(axis) * side);
                if (!shallowest || way.distance <= shallowest->distance) shallowest = way;
            }
        }
        return shallowest;
    }

    void AppendTriangles(std::vector<Vector3>& corners) const override {
        // Each quarter turn is sampled at both of its ends, so the flat parts between the roundings come out as well.
        constexpr int kSamples = 3, kColumns = 4 * kSamples, kRows = 2 * kSamples;
        const btTransform pose = PoseOf(m_Solid);
        const auto angleOf = [](int sample) {
            // Samples 0, 1, 2 stand at 0, 45 and 90 degrees, and samples 3, 4, 5 at 90, 135 and
            // 180. Samples 2 and 3 share an angle but belong to different corners of the core, so
            // the quad between them is a flat side.
            return (sample / kSamples + double(sample % kSamples) / (kSamples - 1)) * std::numbers::pi / 2;
        };
        const auto pointAt = [&](int row, int column) {
            column %= kColumns;
            const int quarter = column / kSamples;
            // Picks the corner of the core that the rounding is centred on. Quarters 0 to 3 have
            // the signs (+x, +z), (+x, -z), (-x, -z) and (-x, +z), matching the sine and cosine of
            // `around`.
            const btVector3 side(quarter < 2 ? 1 : -1, row < kSamples ? 1 : -1, quarter % 3 == 0 ? 1 : -1);
            const double down = angleOf(row), around = angleOf(column);
            const btVector3 out(std::sin(down) * std::sin(around), std::cos(down), std::sin(down) * std::cos(around));
            return pose(side * ToBullet(m_Solid.halfExtents) + out * m_Solid.radius);
        };
        const auto addQuad = [&](const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& d) {
            for (const Triangle& triangle : {Triangle{a, b, c}, Triangle{a, c, d}}) {
                // Quads collapse where the radius or a half extent is zero, and their triangles
                // would have no front.
                if (FrontOf(triangle).fuzzyZero()) continue;
                for (const btVector3& corner : triangle) corners.push_back(ToEngine(corner));
            }
        };
        for (int row = 0; row + 1 < kRows; ++row) {
            for (int i = 0; i < kColumns; ++i)
                addQuad(pointAt(row, i), pointAt(row + 1, i), pointAt(row + 1, i + 1), pointAt(row, i + 1));
        }
        const auto pole = [&](int row, int quarter) { return pointAt(row, quarter * kSamples); };
        // The first and last rows lie at the poles, where each quarter has a single point, so four
        // of them span the flat top and bottom. The bottom runs in reverse order to face outwards.
        addQuad(pole(0, 0), pole(0, 1), pole(0, 2), pole(0, 3));
        addQuad(pole(kRows - 1, 3), pole(kRows - 1, 2), pole(kRows - 1, 1), pole(kRows - 1, 0));
    }

private:
    std::optional<Contact> CastRayAtBox(const btVector3& origin, const btVector3& direction, double length) const {
        const btTransform pose = PoseOf(m_Solid);
        const btVector3 half = ToBullet(m_Solid.halfExtents), localDirection = direction * pose.getBasis();
        // A rotation keeps lengths, so the distances found in the box's own space hold in the
        // world too.
        const std::optional<Stretch> inside = ClipRay(pose.invXform(origin), localDirection, -half, half);
        // A negative entry means that the ray starts inside or on its way out, which is no hit.
        if (!inside || inside->enter < 0 || inside->enter > length) return std::nullopt;
        const btVector3 face = pose.getBasis().getColumn(inside->enterAxis);
        // Of the two faces on the axis, the one met looks against the ray.
        return Contact{ToEngine(origin + direction * inside->enter),
                       ToEngine(localDirection[inside->enterAxis] > 0 ? -face : face), float(inside->enter)};
    }

    RoundedBox m_Solid;
};

} // namespace

class TriangleTree {
public:
    TriangleTree(std::vector<Vector3> vertices, std::vector<int> indices)
        : m_Vertices(std::move(vertices)), m_Indices(std::move(indices)) {
        // Bullet keeps these pointers instead of copying the arrays, so the vectors must not be
        // resized or moved from once this has run.
        btIndexedMesh part;
        part.m_numTriangles = int(m_Indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(m_Vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        // The vertices are stored in single precision although btScalar is double, so the type has
        // to be named.
        part.m_vertexType = PHY_FLOAT;
        m_Parts.addIndexedMesh(part);
        // Built last, since the constructor walks the triangles through m_Parts to make its tree.
        m_Shape.emplace(&m_Parts, m_Indices.size() / 3 < kMostQuantizedTriangles);
    }
    TriangleTree(const TriangleTree&) = delete;

    const btVector3& min() const { return m_Shape->getLocalAabbMin(); }
    const btVector3& max() const { return m_Shape->getLocalAabbMax(); }

    /// Visits the triangles near the way of a box, until `length` directions have been gone.
    template <class Visit>
    void Along(const btVector3& origin, const btVector3& direction, double length, btVector3 half, Visit visit) {
        half += Splat(kSearchPadding);
        // Growing the mesh's box by the mover's half extents lets the mover's centre be clipped as
        // a plain ray. Only the stretch inside is searched: a way of 100 that crosses the box from
        // 3 to 5 is walked from 2.999 to 5.001.
        const std::optional<Stretch> inside = ClipRay(origin, direction, min() - half, max() + half);
        if (!inside || inside->enter > length) return;
        TriangleVisitor visitor(visit);
        const double from = std::max(inside->enter, 0.0), to = std::min(inside->leave, length);
        m_Shape->performConvexcast(&visitor, origin + direction * (from - kSearchPadding),
                                   origin + direction * (to + kSearchPadding), -half, half);
    }

    template <class Visit> void Within(const btVector3& from, const btVector3& to, Visit visit) {
        TriangleVisitor visitor(visit);
        m_Shape->processAllTriangles(&visitor, from, to);
    }

private:
    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Indices;
    // Refers to the two vectors above, as m_Shape refers to this; the order of the members keeps
    // each alive longer than its user.
    btTriangleIndexVertexArray m_Parts;
    std::optional<btBvhTriangleMeshShape> m_Shape;
};

namespace {

/// Questions are taken into the space of the shared tree, so any scale, mirror or shear costs nothing to set.
class MeshShape final : public CollisionShape {
public:
    void Set(const std::shared_ptr<TriangleTree>& tree, const Matrix4x4& toWorld) {
        // A scale of zero along an axis is a common way to flatten a mesh, and must stay invertible.
        constexpr double kThinnest = 1e-6;
        std::array axes{ToBullet(toWorld.MultiplyVector(Vector3::right())),
                        ToBullet(toWorld.MultiplyVector(Vector3::up())),
                        ToBullet(toWorld.MultiplyVector(Vector3::forward()))};
        for (int i = 0; i < 3; ++i) {
            // A flattened axis is replaced by a tiny one across the other two. A scale of (1, 0,
            // 1) turns the Y axis into (0, 1e-6, 0). If two axes are zero the cross product is
            // zero as well, and the determinant below stays 0.
            if (axes[i].fuzzyZero()) axes[i] = axes[(i + 1) % 3].cross(axes[(i + 2) % 3]) * kThinnest;
        }
        // The constructor takes rows, while the axes are the columns of the transform.
        const btMatrix3x3 basis = btMatrix3x3(axes[0], axes[1], axes[2]).transpose();
        const btVector3 origin = ToBullet(toWorld.position());
        m_Tree = tree;
        m_ToWorld = btTransform(basis, origin);
        m_Handedness = basis.determinant();
        // A collapsed mesh keeps a stale m_ToLocal, so whatever uses it has to check m_Handedness
        // first.
        if (m_Handedness != 0) m_ToLocal = btTransform(basis.inverse(), basis.inverse() * -origin);
    }

    Bounds bounds() const override {
        btVector3 min, max;
        btTransformAabb(m_Tree->min(), m_Tree->max(), 0, m_ToWorld, min, max);
        return Bounds::MinMax(ToEngine(min), ToEngine(max));
    }
    const RoundedBox* solid() const override { return nullptr; }

    std::optional<Contact> CastRay(const Vector3& origin, const Vector3& direction, float length) const override {
        const btVector3 from = ToBullet(origin), along = ToBullet(direction);
        std::optional<Triangle> nearest;
        double reach = length;
        // Triangles arrive in the tree's order, not by distance. Shrinking `reach` leaves the
        // nearest front at the end.
        Along(from, along, length, Splat(0), [&](const Triangle& triangle) {
            const std::optional<double> distance = RayToFront(from, along, triangle);
            if (!distance || *distance < 0 || *distance > reach) return;
            reach = *distance;
            nearest = triangle;
        });
        if (!nearest) return std::nullopt;
        return Contact{ToEngine(from + along * reach), ToEngine(FrontOf(*nearest).normalized()), float(reach)};
    }

    std::optional<Contact> Sweep(const RoundedBox& mover, const Vector3& direction, float length,
                                 InitialOverlap initialOverlap) const override {
        const BoxConvex convex(mover);
        const btVector3 along = ToBullet(direction);
        std::optional<Contact> nearest;
        Along(ToBullet(mover.center), along, length, ToBullet(mover.bounds().extents), [&](const Triangle& triangle) {
            // Each hit shortens the sweep for the triangles after it. Unlike a ray, a sweep is
            // stopped by both sides of a triangle.
            const float reach = nearest ? nearest->distance : length;
            const auto hit = SweepConvex(convex, TriangleConvex(triangle), along, reach, initialOverlap);
            if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
        });
        return nearest;
    }

    std::optional<Contact> Overlap(const RoundedBox& other) const override {
        if (m_Handedness == 0) return std::nullopt;
        const BoxConvex mover(other);
        const btVector3 centre = m_ToLocal(ToBullet(other.center));
        // The absolute matrix gives the half extents of a local box that encloses the turned and
        // scaled one. It may take in triangles that are too far away, which Separate then rules
        // out.
        const btVector3 half = m_ToLocal.getBasis().absolute() * ToBullet(other.bounds().extents);
        std::optional<Contact> deepest;
        m_Tree->Within(centre - half, centre + half, [&](const Triangle& local) {
            const Triangle triangle = ToWorld(local);
            const TriangleConvex fixed(triangle);
            // While the cores are apart, the closest points give the way out. Once they touch, the
            // triangle's front does, so the mover is pushed out on the side that faces outwards.
            const std::optional<Separation> separation = Separate(mover, fixed);
            const std::optional<Contact> overlap =
                separation ? OverlapOf(*separation) : OverlapAlong(mover, fixed, FrontOf(triangle).safeNormalize());
            // The depths of several triangles are not combined: the deepest contact alone is
            // returned.
            if (overlap && (!deepest || overlap->distance > deepest->distance)) deepest = overlap;
        });
        return deepest;
    }

    void AppendTriangles(std::vector<Vector3>& corners) const override {
        m_Tree->Within(m_Tree->min(), m_Tree->max(), [&](const Triangle& local) {
            for (const btVector3& corner : ToWorld(local)) corners.push_back(ToEngine(corner));
        });
    }

private:
    Triangle ToWorld(const Triangle& t) const {
        // A mirror reverses the winding, so two corners change places to keep the front outside.
        // Under an X scale of -1, (0,0,0), (1,0,0), (0,1,0) would otherwise face -Z instead of +Z.
        if (m_Handedness < 0) return {m_ToWorld(t[0]), m_ToWorld(t[2]), m_ToWorld(t[1])};
        return {m_ToWorld(t[0]), m_ToWorld(t[1]), m_ToWorld(t[2])};
    }

    template <class Visit>
    void Along(const btVector3& origin, const btVector3& direction, double length, const btVector3& half,
               Visit visit) const {
        if (m_Handedness == 0) return;
        const btMatrix3x3& basis = m_ToLocal.getBasis();
        // The direction is deliberately not normalized: a length counts in multiples of it and so
        // means the same in both spaces. At a scale of 2 the direction (1,0,0) becomes (0.5,0,0),
        // and a length of 10 covers 5 local units.
        m_Tree->Along(m_ToLocal(origin), basis * direction, length, basis.absolute() * half,
                      [&](const Triangle& local) { visit(ToWorld(local)); });
    }

    std::shared_ptr<TriangleTree> m_Tree;
    btTransform m_ToWorld = btTransform::getIdentity();
    btTransform m_ToLocal = btTransform::getIdentity();
    /// Negative under a mirror, and zero when the mesh has collapsed to a line or a point.
    double m_Handedness = 1;
};

} // namespace

RoundedBox RoundedBox::Capsule(const Vector3& center, float radius, float height, const Vector3& scale) {
    const float rounding = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    // What the height leaves after both round ends, never below zero. Radius 0.5, height 2 and a Y
    // scale of 2 give a half core of 2 - 0.5 = 1.5; with a height of 0.5 unscaled it is 0, and the
    // capsule becomes a sphere that is taller than asked.
    const float halfCore = std::max(std::abs(height * scale.y) / 2 - rounding, 0.0f);
    return {.center = center, .halfExtents = Vector3(0, halfCore, 0), .radius = rounding};
}

Bounds RoundedBox::bounds() const {
    // The core's half extents depend on the rotation, but the rounding reaches equally far in all
    // directions and is added afterwards. Bounds takes the full size, hence the doubling below.
    const btVector3 half = PoseOf(*this).getBasis().absolute() * ToBullet(halfExtents) + Splat(radius);
    return Bounds(center, ToEngine(half * 2));
}

std::shared_ptr<TriangleTree> CollisionShape::BuildTree(std::span<const Vector3> vertices,
                                                        std::span<const int> indices) {
    // The cast turns a negative index into a huge one, so one comparison covers both ends, and it
    // must come before the vertex is read.
    const auto isUsable = [&](int index) { return size_t(index) < vertices.size() && vertices[index].isFinite(); };
    std::vector<int> kept;
    kept.reserve(indices.size());
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        const std::span<const int> corners = indices.subspan(first, 3);
        if (!std::ranges::all_of(corners, isUsable)) continue;
        const Triangle triangle{ToBullet(vertices[corners[0]]), ToBullet(vertices[corners[1]]),
                                ToBullet(vertices[corners[2]])};
        // A triangle without area has no usable front and would give no normal.
        if (!FrontOf(triangle).fuzzyZero()) kept.insert(kept.end(), corners.begin(), corners.end());
    }
    if (kept.empty()) return nullptr;
    // All vertices are copied, even unused ones, so that the kept indices remain valid.
    return std::make_shared<TriangleTree>(std::vector(vertices.begin(), vertices.end()), std::move(kept));
}

void CollisionShape::Place(std::unique_ptr<CollisionShape>& slot, const RoundedBox& solid) {
    // A non-null solid() is what identifies a SolidShape, so the cast below depends on no other
    // subclass returning one. Reusing the object spares an allocation each time a collider moves.
    if (!slot || !slot->solid()) slot = std::make_unique<SolidShape>();
    static_cast<SolidShape&>(*slot).Set(solid);
}

void CollisionShape::Place(std::unique_ptr<CollisionShape>& slot, const std::shared_ptr<TriangleTree>& tree,
                           const Matrix4x4& toWorld) {
    // No tree means no geometry, so the slot is left empty; MeshShape relies on its tree being
    // set.
    if (!tree) return slot.reset();
    if (!slot || slot->solid()) slot = std::make_unique<MeshShape>();
    static_cast<MeshShape&>(*slot).Set(tree, toWorld);
}

} // namespace Engine
