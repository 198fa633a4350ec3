/*
 * Answers geometric questions with physics casts and navigation mesh queries, and turns a miss
 * into a usable fallback, so that callers get a value as well as a flag. The height queries meet
 * in one downward ray helper that differs by mask, offset and length, and the obstacle queries in
 * one line cast. Path queries write into the caller's path or into one shared scratch path. The
 * layer masks, that path and the list of clicked ids live in a single game-wide state.
 */
#include "world/movement/BigWorldUtility.h"

#include "core/XUtility.h"
#include "engine/host/Application.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "render/XCamera.h"
#include "world/GMEntityDefine.h"
#include "world/GMEntityManager.h"
#include "world/SplitVector.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr float kFloorHeightOffset = 4;
constexpr float kNavMeshInvalidRadius = 2;
constexpr float kUnknownHeight = 1000;
constexpr float kRayLength = 1000;
constexpr float kDeepestWater = 200;
constexpr float kAreaSearchRadius = 5;
constexpr float kTestPathSeconds = 1.5f;
constexpr float kDebugLineWidth = 0.05f;
constexpr size_t kMostClickHits = 16;
constexpr size_t kMostPathPoints = 1'000'000;

// The masks are worked out once. The path is scratch space shared by CalculatePathTest and
// CalculatePathValid, so each call to either overwrites what the last one found.
struct State {
    int floor = Layers::Bit(GMEntityDefine::floorLayer);
    int wall = Layers::Bit(GMEntityDefine::wallLayer);
    int water = Layers::Bit(GMEntityDefine::waterSurface);
    Ref<List<int>> clickEntityIds = New<List<int>>();
    Ref<NavigationPath> path = New<NavigationPath>();
};

GameStatic<State> s_State;

// The two tunable numbers are plain statics that scripts can change, so they are put back by hand
// when the game stage shuts down.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    BigWorldUtility::floorHeightOffset = kFloorHeightOffset;
    BigWorldUtility::navMeshInvalidRaidus = kNavMeshInvalidRadius;
});

// With an offset of 4, a y of 10 starts the ray at 14, while a y of 0 or -3 starts it at 1004.
Vector3 RayOrigin(const Vector3& point, float offset) {
    return {point.x, (point.y <= 0 ? kUnknownHeight : point.y) + offset, point.z};
}

// A miss hands back the y that was given, not the height the ray started from: an unknown height
// of -3 comes back as -3. The hit keeps its initial normal in that case.
bool HeightUnder(const Vector3& point, float offset, float length, int mask, float& height, Vector3* normal = nullptr) {
    RaycastHit hit;
    const bool found = Physics::Raycast(RayOrigin(point, offset), Vector3::down(), hit, length, mask);
    height = found ? hit.point.y : point.y;
    if (normal) *normal = hit.normal;
    return found;
}

// The vector between the ends serves as direction only, so the length has to be passed separately
// to stop the ray at the end point. A clear line gives the end itself, which lets callers use the
// result as the furthest point reached.
bool Obstruct(const Vector3& start, const Vector3& end, int mask, float& x, float& y, float& z) {
    RaycastHit hit;
    const bool found = Physics::Raycast(start, end - start, hit, Vector3::Distance(start, end), mask);
    Split(found ? hit.point : end, x, y, z);
    return found;
}

// Finding an edge is taken as proof that the point is already on the mesh, so it is kept exactly.
// Otherwise it moves to the nearest mesh within the radius, and when there is none it stays as it
// was and the path search has to cope with it.
Vector3 OntoMesh(const Vector3& point, int areaMask, float radius) {
    NavigationHit hit;
    if (Navigation::FindClosestEdge(point, hit, areaMask)) return point;
    return Navigation::SamplePosition(point, hit, radius, areaMask) ? hit.position : point;
}

// Every segment gets a scene object of its own, which is destroyed after the given seconds.
// Outside debug builds nothing is created.
void DrawLine(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
    if (!Application::isDebugBuild()) return;
    const Ref<LineRenderer> line = SceneObject::Create("DebugLine")->AddComponent<LineRenderer>();
    line->SetPositions({from, to});
    line->startWidth = line->endWidth = kDebugLineWidth;
    line->startColor = line->endColor = color;
    line->sceneObject()->Destroy(seconds);
}

} // namespace

float BigWorldUtility::floorHeightOffset = kFloorHeightOffset;
float BigWorldUtility::navMeshInvalidRaidus = kNavMeshInvalidRadius;

Ref<List<int>> BigWorldUtility::clickEntityIds() {
    return s_State->clickEntityIds;
}

void BigWorldUtility::set_clickEntityIds(const Ref<List<int>>& ids) {
    s_State->clickEntityIds = ids;
}

bool BigWorldUtility::GetFloorHeight(float x, float y, float z, float& result) {
    return GetFloorHeightWithOffset(x, y, z, floorHeightOffset, result);
}

bool BigWorldUtility::GetFloorHeight(float x, float y, float z, float len, float& result) {
    // The offset is added because the ray starts that far above the point: with an offset of 4 and
    // a len of 10 it is 14 long and ends 10 below a known height.
    const float length = len > 0 ? floorHeightOffset + len : kRayLength;
    return HeightUnder({x, y, z}, floorHeightOffset, length, s_State->floor, result);
}

bool BigWorldUtility::GetFloorHeightWithOffset(float x, float y, float z, float offset, float& result) {
    return HeightUnder({x, y, z}, offset, kRayLength, s_State->floor, result);
}

bool BigWorldUtility::GetFloorHeightEx(float x, float y, float z, float& result, Vector3& normal) {
    return GetCustomHeightEx(x, y, z, result, normal, s_State->floor);
}

bool BigWorldUtility::GetCustomHeightEx(float x, float y, float z, float& result, Vector3& normal, int layerMask) {
    return HeightUnder({x, y, z}, floorHeightOffset, kRayLength, layerMask, result, &normal);
}

bool BigWorldUtility::GetFloorValidPosition(float x, float y, float z, Vector3& result, float size) {
    RaycastHit hit;
    // The size is a half extent, so 1 gives a box 2 wide. Unlike the ray queries, the contact
    // point may lie to the side of the given x and z.
    const bool found = Physics::BoxCast(RayOrigin({x, y, z}, floorHeightOffset), {size, size, size}, Vector3::down(),
                                        hit, Quaternion::identity(), kRayLength, s_State->floor);
    result = found ? hit.point : Vector3(x, y, z);
    return found;
}

bool BigWorldUtility::GetWaterSurfaceHeight(float x, float y, float z, float& result) {
    return HeightUnder({x, y, z}, floorHeightOffset, kRayLength, s_State->water, result);
}

// Use the returned flag to tell a miss: with water at 10, a y of 12 gives 2, but a y of 9 gives -1
// as well, and there the result is true.
bool BigWorldUtility::CalculateWaterSurface(float x, float y, float z, float& dis) {
    const std::optional<float> water = WaterAt({x, y, z});
    dis = water ? y - *water : -1;
    return water.has_value();
}

// The sign of `upDis` picks both the direction and the layer, while the reach is 200 either way.
// The ray starts at the point itself, without the height offset and without the rule for unknown
// heights.
bool BigWorldUtility::CalculateOffsetOverGround(float x, float y, float z, float& posY, float upDis) {
    RaycastHit hit;
    const int mask = upDis > 0 ? s_State->water : s_State->floor;
    const bool found = Physics::Raycast({x, y, z}, Vector3::up() * upDis, hit, kDeepestWater, mask);
    posY = found ? hit.point.y : y;
    return found;
}

// An empty result keeps a miss apart from ground that happens to lie exactly at the given y.
std::optional<float> BigWorldUtility::FloorAt(const Vector3& point) {
    float height;
    return GetFloorHeight(point.x, point.y, point.z, height) ? std::optional(height) : std::nullopt;
}

// Starting 200 above the point lets a submerged point find the surface over its head. The ray is
// 1000 long, so it also reaches 800 below the point.
std::optional<float> BigWorldUtility::WaterAt(const Vector3& point) {
    RaycastHit hit;
    if (!Physics::Raycast(point + Vector3::up() * kDeepestWater, Vector3::down(), hit, kRayLength, s_State->water))
        return {};
    return hit.point.y;
}

float BigWorldUtility::SurfaceAt(const Vector3& point) {
    // Ground at 3 under water at 7 gives 7. Ground at -5 without water gives 0, because the
    // missing water takes part as 0.
    return std::max(FloorAt(point).value_or(0), WaterAt(point).value_or(0));
}

bool BigWorldUtility::GetRaycastObstruct(float sx, float sy, float sz, float ex, float ey, float ez, float& rx,
                                         float& ry, float& rz) {
    return Obstruct({sx, sy, sz}, {ex, ey, ez}, s_State->floor | s_State->wall, rx, ry, rz);
}

bool BigWorldUtility::GetRaycastWallObstruct(float sx, float sy, float sz, float ex, float ey, float ez, float& rx,
                                             float& ry, float& rz) {
    return Obstruct({sx, sy, sz}, {ex, ey, ez}, s_State->wall, rx, ry, rz);
}

bool BigWorldUtility::CalculatePath(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask,
                                    NavigationPath& path, float navMeshInvalidRaidus) {
    Vector3 start(sx, sy, sz), end(ex, ey, ez);
    Navigation::CalculatePath(start, end, areaMask, path);
    // Only a complete path ends the search here. A partial one is tried again, since an end just
    // off the mesh may be the cause.
    if (path.status() == NavigationPathStatus::Complete) return true;

    start = OntoMesh(start, areaMask, navMeshInvalidRaidus);
    end = OntoMesh(end, areaMask, navMeshInvalidRaidus);
    if (!Navigation::CalculatePath(start, end, areaMask, path)) return false;
    // The low ground costs 1 in the first retry and a tenth of that in the second, which makes
    // detours over it more attractive. The loop ends as soon as the path is no longer partial, and
    // each retry replaces the path before it.
    for (const float lowGroundCost : {1.0f, 0.1f}) {
        if (path.status() != NavigationPathStatus::Partial) break;
        NavigationFilter filter(areaMask);
        filter.SetAreaCost(GMEntityDefine::WalkableLowArea, lowGroundCost);
        if (!Navigation::CalculatePath(start, end, filter, path)) return false;
    }
    return true;
}

bool BigWorldUtility::CalculatePathTest(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask,
                                        Color color, float navMeshInvalidRaidus) {
    const Vector3 start(sx, sy, sz), end(ex, ey, ez);
    NavigationPath& path = *s_State->path;
    Navigation::CalculatePath(start, end, areaMask, path);
    NavigationHit onMesh;
    // Only the start is moved onto the mesh here; the end stays where the caller put it, so the
    // drawn path can differ from that of CalculatePath.
    if (path.status() != NavigationPathStatus::Complete &&
        Navigation::SamplePosition(start, onMesh, navMeshInvalidRaidus, areaMask))
        Navigation::CalculatePath(onMesh.position, end, areaMask, path);
    // Counting from the second corner means that a path with fewer than two corners draws nothing.
    for (size_t i = 1; i < path.corners().size(); ++i)
        DrawLine(path.corners()[i - 1], path.corners()[i], color, kTestPathSeconds);
    return true;
}

bool BigWorldUtility::CalculatePathValid(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask) {
    Navigation::CalculatePath({sx, sy, sz}, {ex, ey, ez}, areaMask, *s_State->path);
    return s_State->path->status() == NavigationPathStatus::Complete;
}

float BigWorldUtility::CalculatePathDistance(const Ref<NavigationPath>& path) {
    if (!path || path->status() != NavigationPathStatus::Complete) return 0;
    const std::vector<Vector3>& corners = path->corners();
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

bool BigWorldUtility::FindClosestEdge(float x, float y, float z, int areaMask, const Ref<NavigationPath>&) {
    NavigationHit edge;
    return Navigation::FindClosestEdge({x, y, z}, edge, areaMask);
}

bool BigWorldUtility::SamplePosition(float x, float y, float z, float maxDistance, int areaMask, NavigationHit& res) {
    return Navigation::SamplePosition({x, y, z}, res, maxDistance, areaMask);
}

int BigWorldUtility::GetNavMeshLayerMask(float sx, float sy, float sz, int areaMask) {
    NavigationHit hit;
    return Navigation::SamplePosition({sx, sy, sz}, hit, kAreaSearchRadius, areaMask) ? hit.mask : -1;
}

bool BigWorldUtility::GetNavMeshRaycast(float sx, float sy, float sz, float ex, float ey, float ez, float& rx,
                                        float& ry, float& rz, float hitSubDis) {
    const Vector3 start(sx, sy, sz), end(ex, ey, ez);
    NavigationHit hit;
    const bool stopped = Navigation::Raycast(start, end, hit);
    // A hit 10 units from the start with a `hitSubDis` of 2 gives the point at 8. A negative
    // distance counts as 0, so the result never lies beyond the hit.
    const Vector3 pullBack = (hit.position - start).normalized() * std::max(hitSubDis, 0.0f);
    Split(stopped ? hit.position - pullBack : end, rx, ry, rz);
    return stopped;
}

std::optional<std::vector<Vector3>> BigWorldUtility::GetPathPoints(const std::optional<std::vector<Vector3>>& path,
                                                                   float step) {
    if (!path || path->empty()) return {};
    // The negated test also rejects NaN, which would pass a check for zero or less.
    if (!(step > 0)) Fail("GetPathPoints: the step must be positive, not {}", step);
    std::vector<Vector3> points{path->front()};
    for (size_t i = 1; i < path->size(); ++i) {
        const Vector3 from = (*path)[i - 1], to = (*path)[i];
        // Rounding decides how many points a segment gets. A length of 10 with a step of 3 makes 3
        // steps: points at 3 and 6, then the corner at 10. A segment shorter than half a step
        // makes 0 and adds no point, not even its end.
        const int steps = Math::ToInt(std::round(Vector3::Distance(from, to) / step));
        // Checked before the segment is filled, so a tiny step fails early instead of using up
        // memory.
        if (points.size() + steps > kMostPathPoints) Fail("GetPathPoints: a step of {} gives too many points", step);
        const Vector3 direction = (to - from).normalized();
        for (int j = 1; j < steps; ++j) points.push_back(from + direction * float(j) * step);
        if (steps > 0) points.push_back(to);
    }
    return points;
}

int BigWorldUtility::GetClickEntityIds(float x, float y, float z) {
    List<int>& ids = *s_State->clickEntityIds;
    // The list is emptied in place, so whoever holds it from clickEntityIds sees the new ids
    // without asking again.
    ids.Clear();
    const Ref<Camera> camera = XCamera::mainCamera();
    // The point goes through viewport coordinates because the two cameras may cover different
    // pixel areas. The same relative place on the main camera's view is what the ray must pass
    // through.
    const Vector3 screenPoint = camera->ViewportToScreenPoint(XCamera::guiCamera()->ScreenToViewportPoint({x, y, z}));
    std::array<RaycastHit, kMostClickHits> hits;
    const int count = Physics::RaycastInto(hits, camera->ScreenPointToRay(screenPoint), Physics::kUnlimited,
                                           Layers::Bit(GMEntityDefine::entityLayer));
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        // Each hit is matched to its entity by a walk over the whole map. A collider that no
        // entity owns is skipped but still counted, so three hits on two entities and a stray
        // collider return 3 and list two ids.
        const auto& entities = *GMEntityManager::entityMap();
        const auto owner =
            std::ranges::find_if(entities, [&](const auto& entry) { return entry.second->collider() == hit.collider; });
        if (owner != entities.end()) ids.Add(owner->first);
    }
    return count;
}

void BigWorldUtility::DebugDrawLine(float sx, float sy, float sz, float ex, float ey, float ez, uint32_t color,
                                    float duration) {
    Color tint;
    XUtility::UintToColor(color, tint);
    DrawLine({sx, sy, sz}, {ex, ey, ez}, tint, duration);
}

} // namespace BigWorld
