/*
 * Builds the unit shapes when they are first asked for and keeps them for later callers.
 * Flat-sided shapes are put together from squares, round ones by turning an outline of points
 * about the y axis. Primitive checks the shape's index, fills the empty slot with a named mesh and
 * from then on returns that same mesh.
 */
#include "engine/base/Error.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

// In the order of PrimitiveShape, whose values index both these names and the slots of
// s_Primitives.
constexpr std::array kShapeNames = {"Quad", "Plane", "Cube", "Sphere", "Cylinder", "Capsule"};
constexpr uint32_t kSegments = 24;
constexpr int kRingsPerQuarter = 6;
constexpr float kRadius = 0.5f;

EngineStatic<std::array<Ref<Mesh>, kShapeNames.size()>> s_Primitives;

/// A square that faces `normal`, `distance` away from the origin.
void AddFace(Geometry& shape, const Vector3& normal, float side, float distance) {
    // A normal along y cannot have the y axis as its up direction, because the cross product would
    // be zero. For the plane, up becomes +z and right becomes +x.
    const Vector3 up = normal.y == 0 ? Vector3::up() : Vector3::forward();
    const Vector3 right = Vector3::Cross(normal, up);
    shape.AddQuad(Rect(-side / 2, -side / 2, side, side), Rect(0, 0, 1, 1));
    // Only the four vertices just added are moved, so a cube's earlier faces stay put. For the +x
    // face of the cube, the corner (-0.5, -0.5) lands on (0.5, -0.5, -0.5).
    for (Vertex& vertex : std::span(shape.vertices).last(4)) {
        vertex.position = right * vertex.position.x + up * vertex.position.y + normal * distance;
        vertex.normal = normal;
        vertex.tangent = Vector4(right, -1);
    }
}

/// A point of an outline that is turned about the y axis; x is the distance from that axis.
struct OutlinePoint {
    Vector2 position;
    Vector2 normal;
};

/// The outline runs from the bottom up.
void AddTurned(Geometry& shape, const std::vector<OutlinePoint>& outline) {
    const float bottom = outline.front().position.y;
    const float top = outline.back().position.y;
    for (const OutlinePoint& point : outline) {
        // One column more than there are segments: the first and the last share positions but have
        // 0 and 1 as texture x. With a shared column the whole texture would run backwards across
        // the last segment.
        for (uint32_t segment = 0; segment <= kSegments; ++segment) {
            const float turn = float(segment) / kSegments;
            const Vector3 outwards(std::cos(turn * 2 * Math::kPi), 0, std::sin(turn * 2 * Math::kPi));
            Vertex& vertex = shape.vertices.emplace_back();
            vertex.position = outwards * point.position.x + Vector3::up() * point.position.y;
            vertex.normal = outwards * point.normal.x + Vector3::up() * point.normal.y;
            // The direction in which `turn` grows, which is also the direction of texture x.
            vertex.tangent = Vector4(-outwards.z, 0, outwards.x, -1);
            vertex.uv0 = vertex.uv1 = Vector2(turn, Math::InverseLerp(bottom, top, point.position.y));
        }
    }
    for (uint32_t ring = 0; ring + 1 < outline.size(); ++ring) {
        for (uint32_t segment = 0; segment < kSegments; ++segment) {
            // Each ring has 25 vertices. Ring 1, segment 2 gives below 27 and above 52, hence the
            // triangles 27, 52, 53 and 53, 28, 27.
            const uint32_t below = ring * (kSegments + 1) + segment;
            const uint32_t above = below + kSegments + 1;
            shape.indices.insert(shape.indices.end(), {below, above, above + 1, above + 1, below + 1, below});
        }
    }
}

/// Two half spheres with `gap` between them.
std::vector<OutlinePoint> RoundOutline(float gap) {
    std::vector<OutlinePoint> outline;
    const auto addRings = [&](int first, int last, float height) {
        for (int ring = first; ring <= last; ++ring) {
            const float latitude = float(ring) / kRingsPerQuarter * Math::kPi / 2;
            const Vector2 normal(std::cos(latitude), std::sin(latitude));
            outline.push_back({normal * kRadius + Vector2(0, height), normal});
        }
    };
    addRings(-kRingsPerQuarter, 0, -gap / 2);
    // Without a gap both halves would add the same equator, so the upper one starts a ring later.
    // A sphere gets 13 points, a capsule 14.
    addRings(gap > 0 ? 0 : 1, kRingsPerQuarter, gap / 2);
    return outline;
}

// Each rim appears twice, with the cap's normal and with the side's, so that the edge is shaded
// sharply. The ring between such twins has no area.
std::vector<OutlinePoint> CylinderOutline() {
    return {{{0, -1}, {0, -1}},     {{kRadius, -1}, {0, -1}}, {{kRadius, -1}, {1, 0}},
            {{kRadius, 1}, {1, 0}}, {{kRadius, 1}, {0, 1}},   {{0, 1}, {0, 1}}};
}

Geometry Build(PrimitiveShape kind) {
    Geometry shape;
    switch (kind) {
    case PrimitiveShape::Quad: AddFace(shape, Vector3::back(), 1, 0); break;
    case PrimitiveShape::Plane: AddFace(shape, Vector3::up(), 10, 0); break;
    case PrimitiveShape::Cube:
        for (const Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
            AddFace(shape, axis, 1, kRadius);
            AddFace(shape, -axis, 1, kRadius);
        }
        break;
    case PrimitiveShape::Sphere: AddTurned(shape, RoundOutline(0)); break;
    case PrimitiveShape::Cylinder: AddTurned(shape, CylinderOutline()); break;
    case PrimitiveShape::Capsule: AddTurned(shape, RoundOutline(1)); break;
    }
    return shape;
}

} // namespace

Ref<Mesh> Mesh::Primitive(PrimitiveShape shape) {
    const size_t index = CheckedIndex(int(shape), kShapeNames.size());
    Ref<Mesh>& mesh = (*s_Primitives)[index];
    if (!mesh) {
        Geometry geometry = Build(shape);
        mesh = New<Mesh>();
        mesh->set_name(kShapeNames[index]);
        mesh->SetGeometry(std::move(geometry.vertices), std::move(geometry.indices));
    }
    return mesh;
}

} // namespace Engine
