/*
 * Each update brings the fields into range, asks the creator for a sector mesh and puts the answer
 * on the mesh filter. The creator compares the values with those of its last mesh and hands that
 * mesh back unless one has moved far enough. A replaced mesh is destroyed, so whoever shows it
 * must take the new one at once, as the assignment in each update does.
 */
#include "ui/images/SectorProgressBar.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// These three repeat the initial values of the fields in the header, so the two places must change
// together.
constexpr float kDefaultRadius = 5;
constexpr float kDefaultStart = 45;
constexpr float kDefaultSweep = 100;

/// Whether the change, times the precision, reaches a whole unit.
bool Differs(float value, float cached, float precision) {
    // The product is cut toward zero, so small changes either way are ignored: at precision 1000,
    // a change of 0.0004 gives 0.4 and does not count, while 0.002 gives 2 and does.
    return std::trunc((value - cached) * precision) != 0;
}

} // namespace

bool SectorProgressBar::SectorMeshCreator::checkDiff(float radius, float startAngleDegree, float angleDegree,
                                                     int segments, int angleDegreePrecision,
                                                     int radiusPrecision) const {
    return segments != this->segments || Differs(startAngleDegree, this->startAngleDegree, 1) ||
           Differs(angleDegree, this->angleDegree, float(angleDegreePrecision)) ||
           Differs(radius, this->radius, float(radiusPrecision));
}

Ref<Mesh> SectorProgressBar::SectorMeshCreator::CreateMesh(float radius, float startAngleDegree, float angleDegree,
                                                           int segments, int angleDegreePrecision,
                                                           int radiusPrecision) {
    if (!checkDiff(radius, startAngleDegree, angleDegree, segments, angleDegreePrecision, radiusPrecision))
        return cacheMesh;
    const Ref<Mesh> mesh = Create(radius, startAngleDegree, angleDegree, segments);
    if (cacheMesh) cacheMesh->Destroy();
    cacheMesh = mesh;
    // The values are stored only when a mesh is built. Slow changes therefore add up against the
    // last built mesh and are not lost from frame to frame.
    this->radius = radius;
    this->startAngleDegree = startAngleDegree;
    this->angleDegree = angleDegree;
    this->segments = segments;
    return cacheMesh;
}

Ref<Mesh> SectorProgressBar::SectorMeshCreator::Create(float radius, float startAngleDegree, float angleDegree,
                                                       int segments) {
    // The limit of 65533 segments means 65535 vertices: the centre and 65534 points on the arc.
    if (segments > kMaxSegments) Fail("A sector has at most {0} segments, not {1}", kMaxSegments, segments);
    const int count = std::max(segments, 1);
    const float start = startAngleDegree * kRadiansPerDegree;
    const float sweep = angleDegree * kRadiansPerDegree;

    std::vector<Vector3> positions{Vector3::zero()};
    std::vector<Vector2> uv{{0.5f, 0.5f}};
    std::vector<int> triangles;
    float angle = start + sweep;
    // A start of 45, a sweep of 100 and 10 segments give 11 points, from 145 degrees down to 45 in
    // steps of 10. The direction of the walk sets the winding of the triangles, so reversing it
    // would turn the face over.
    for (int k = 1; k <= count + 1; ++k, angle -= sweep / float(count)) {
        const float cos = std::cos(angle), sin = std::sin(angle);
        positions.emplace_back(cos * radius, 0.0f, sin * radius);
        // The radius is left out, so the arc lies on the circle inscribed in the texture at every
        // size.
        uv.emplace_back(cos * 0.5f + 0.5f, sin * 0.5f + 0.5f);
        // The last point only closes the triangle before it and starts none.
        if (k <= count) triangles.insert(triangles.end(), {0, k, k + 1});
    }
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->set_vertices(positions);
    mesh->set_triangles(triangles);
    mesh->set_uv(uv);
    return mesh;
}

Vector3 SectorProgressBar::convert2World(Vector3 point) const {
    return transform()->TransformPoint(point);
}

void SectorProgressBar::OnCreate() {
    Behaviour::OnCreate();
    meshFilter = GetComponent<MeshFilter>();
}

void SectorProgressBar::KeepInRange() {
    // Stored back, so that each bad value is reported once and not on every frame.
    const auto keep = [this](auto& field, auto kept, const char* fieldName) {
        // NaN equals nothing, itself included, so such a field gets past this test and is
        // replaced.
        if (kept == field) return;
        Log::Warning("SectorProgressBar on \"{0}\": {1} {2} is out of range; {3} is used", sceneObject()->name(),
                     fieldName, field, kept);
        field = kept;
    };
    // A count of -3 becomes 0, which Create still draws as one triangle.
    keep(segments, Math::ClampInt(segments, 0, kMaxSegments), "segments");
    const float kMost = std::numeric_limits<float>::max();
    keep(radius, Math::ClampFinite(radius, -kMost, kMost, kDefaultRadius), "radius");
    keep(startAngleDegree, Math::ClampFinite(startAngleDegree, -kMost, kMost, kDefaultStart), "startAngleDegree");
    keep(angleDegree, Math::ClampFinite(angleDegree, -kMost, kMost, kDefaultSweep), "angleDegree");
}

void SectorProgressBar::OnUpdate() {
    if (!meshFilter) return;
    KeepInRange();
    meshFilter->sharedMesh =
        creator->CreateMesh(radius, startAngleDegree, angleDegree, segments, angleDegreePrecision, radiusPrecision);
}
