/*
 * Answers questions about floor heights, walls and walkable ground by casting rays and spheres
 * through the physics world and by sampling the navigation mesh. The height queries end in RayDown
 * or SphereDown, whose hit is passed on without saying whether anything was struck, so a miss
 * reads as height 0, just like a floor at 0. Results with three coordinates leave through Split,
 * as a returned x and two out-values. The floor and wall masks are looked up once and kept, while
 * area masks are built again on each call. The shared state is `floorHeightOffset` and `ray`.
 */
#include "scene/SceneUtil.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"

namespace RUdar::Scene {

using namespace Engine;

namespace {

// Both area_mask and GetNavAreaNameBymask run over this list, so a name added here is at once open
// to path queries and can be reported as an area.
constexpr const char* kAreas[] = {CENaveshArea::Jump,     CENaveshArea::water, CENaveshArea::Shoal,
                                  CENaveshArea::Walkable, CENaveshArea::Roof,  CENaveshArea::Indoor};
constexpr float kSkyHeight = 1000;
constexpr float kFloorReach = 100;
constexpr float kBodyRadius = 0.5f;

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    // Repeats the initial value in the class, so the two have to change together.
    SceneUtil::floorHeightOffset = 2;
    SceneUtil::ray = {};
});

int MaskOfLayer(const std::string& name) {
    return Layers::Bit(Layers::Find(name));
}

int MaskOfArea(const std::string& name) {
    return NavigationAreas::Bit(NavigationAreas::Find(name));
}

// Drops the yes or no of the cast; callers tell a miss by the empty collider or by the zero point.
RaycastHit RayDown(const Vector3& origin, float length, int layerMask) {
    RaycastHit hit;
    Physics::Raycast(origin, Vector3::down(), hit, length, layerMask);
    return hit;
}

RaycastHit SphereDown(const Vector3& origin, float radius, float length, int layerMask) {
    RaycastHit hit;
    Physics::SphereCast(origin, radius, Vector3::down(), hit, length, layerMask);
    return hit;
}

float TerrainBelow(const Vector3& origin, float length, bool looksAside) {
    constexpr float kAside = 1;
    const RaycastHit hit = RayDown(origin, length, SceneUtil::floorLayer());
    // The collider decides and not the height, so a real floor at height 0 does not start the wide
    // cast.
    if (hit.collider || !looksAside) return hit.point.y;
    return SphereDown(origin, kAside, length, SceneUtil::floorLayer()).point.y;
}

float Split(const Vector3& point, float& y, float& z) {
    y = point.y;
    z = point.z;
    return point.x;
}

} // namespace

int SceneUtil::floorLayer() {
    // Looked up on the first call and kept for the rest of the process, so the layer names have to
    // be in place by then.
    static const int mask = MaskOfLayer("Floor");
    return mask;
}

int SceneUtil::wallLayer() {
    static const int mask = MaskOfLayer("Wall");
    return mask;
}

int SceneUtil::area_water() {
    return NavigationAreas::Find(CENaveshArea::water);
}

int SceneUtil::area_Shoal() {
    return NavigationAreas::Find(CENaveshArea::Shoal);
}

int SceneUtil::area_Jump() {
    return NavigationAreas::Find(CENaveshArea::Jump);
}

int SceneUtil::area_Roof() {
    return NavigationAreas::Find(CENaveshArea::Roof);
}

int SceneUtil::area_Walkable() {
    return NavigationAreas::Find(CENaveshArea::Walkable);
}

int SceneUtil::area_Indoor() {
    return NavigationAreas::Find(CENaveshArea::Indoor);
}

int SceneUtil::area_mask() {
    int mask = 0;
    for (const char* area : kAreas) mask |= MaskOfArea(area);
    return mask;
}

bool SceneUtil::RayRaycaset(const Ray& ray, float maxDis, RaycastHit& hit) {
    return Physics::Raycast(ray, hit, maxDis, floorLayer());
}

float SceneUtil::GetTerrainHeight(float x, float z, bool bPlan) {
    // The cast starts at 1000 and is 2000 long, so it reaches down to -1000.
    return TerrainBelow({x, kSkyHeight, z}, 2 * kSkyHeight, bPlan);
}

float SceneUtil::GetTerrainHeight(float x, float y, float z, bool bPlan) {
    // With y = 30 and an offset of 2, the cast starts at 32 and is 60 long, so it ends at -28.
    // With y = 0 it starts at 1002 and ends at -998.
    const float height = y <= 0 ? kSkyHeight : y;
    return TerrainBelow({x, height + floorHeightOffset, z}, 2 * height, bPlan);
}

float SceneUtil::GetFloorHeight(float x, float y, float z) {
    return RayDown({x, y, z}, kFloorReach, floorLayer()).point.y;
}

float SceneUtil::GetFloorHeight2(float x, float y, float z) {
    return SphereDown({x, y, z}, kBodyRadius, kFloorReach, floorLayer()).point.y;
}

Vector3 SceneUtil::GetFloorPoint(float x, float z, int maxY, int layerMask) {
    // With `maxY` = 50 the cast runs from 50 down to -50. `maxY` has to be positive, since it also
    // gives the length.
    return RayDown({x, float(maxY), z}, 2 * float(maxY), layerMask).point;
}

float SceneUtil::GetPointHeight(float x, float z, int maxY, const std::string& layerName) {
    return GetFloorPoint(x, z, maxY, MaskOfLayer(layerName)).y;
}

float SceneUtil::GetSuperFloorHeight(float x, float z, int maxY, const std::string& layerName, float& fy, float& fz) {
    constexpr float kAside = 2.5f;
    const int mask = MaskOfLayer(layerName);
    Vector3 point = GetFloorPoint(x, z, maxY, mask);
    // A miss is recognised by all three coordinates being 0. At x = 10 a floor of height 0 gives
    // (10, 0, z) and counts as a hit.
    if (point == Vector3::zero()) {
        // The shared `ray` changes only here, so after a call whose thin ray hit it still holds an
        // earlier cast.
        ray = Ray({x, float(maxY), z}, Vector3::down());
        point = SphereDown(ray.origin, kAside, 2 * float(maxY), mask).point;
    }
    return Split(point == Vector3::zero() ? Vector3(x, 0, z) : point, fy, fz);
}

float SceneUtil::GetNavMeshHeight(float x, float z) {
    constexpr int kHighestFloor = 1500;
    const float floor = GetFloorPoint(x, z, kHighestFloor, floorLayer()).y;
    // A floor at exactly 0 also takes the second way. If no mesh lies within 1 unit of (x, 0, z),
    // the sampled point is that point itself and the result is 0.
    return floor != 0 ? floor : NavMeshSamplePosition(x, 0, z, 1, NavigationAreas::kAll).y;
}

Ref<NavigationPath> SceneUtil::FindNavMeshPath(const Vector3& sourcePos, const Vector3& targetPos) {
    constexpr float kStartReach = 3;
    const auto path = New<NavigationPath>();
    if (Navigation::CalculatePath(sourcePos, targetPos, area_mask(), *path)) return path;
    const auto [x, y, z] = sourcePos;
    // Only the start is moved onto the mesh, never the target. With no mesh within 3 units the
    // start stays as it was, and the second attempt repeats the first.
    const Vector3 start = NavMeshSamplePosition(x, y, z, kStartReach, NavigationAreas::kAll);
    return Navigation::CalculatePath(start, targetPos, area_mask(), *path) ? path : nullptr;
}

Vector3 SceneUtil::NavMeshSamplePosition(float x, float y, float z, float maxDistance, int areaMask) {
    NavigationHit hit;
    return Navigation::SamplePosition({x, y, z}, hit, maxDistance, areaMask) ? hit.position : Vector3(x, y, z);
}

bool SceneUtil::PathUnimpeded(float sx, float sy, float sz, float dx, float dy, float dz) {
    const auto path = New<NavigationPath>();
    Navigation::CalculatePath({sx, sy, sz}, {dx, dy, dz}, area_mask(), *path);
    // The status is asked instead of the call's result, because a partial path, which
    // FindNavMeshPath accepts, must count as blocked here.
    return path->status() == NavigationPathStatus::Complete;
}

NavigationHit SceneUtil::NavMeshRaycast(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask) {
    NavigationHit hit;
    Navigation::Raycast({sx, sy, sz}, {ex, ey, ez}, hit, areaMask);
    return hit;
}

float SceneUtil::NavMeshRaycast2(float sx, float sy, float sz, float ex, float ey, float ez, float& y, float& z) {
    const NavigationHit stop = NavMeshRaycast(sx, sy, sz, ex, ey, ez, area_mask());
    // A free way gives (0, 0, 0), so callers read that point as "not stopped".
    return Split(stop.hit ? stop.position : Vector3::zero(), y, z);
}

std::string SceneUtil::GetNavAreaNameBymask(int mask) {
    for (const char* area : kAreas)
        if (MaskOfArea(area) == mask) return area;
    return "none";
}

std::string SceneUtil::GetPointNavAreaName(float x, float y, float z) {
    constexpr float kReach = 5;
    NavigationHit hit;
    // With no ground in reach the mask handed on is 0, which stands for no area.
    return GetNavAreaNameBymask(Navigation::SamplePosition({x, y, z}, hit, kReach, area_mask()) ? hit.mask : 0);
}

float SceneUtil::WallRaycast(float beginX, float beginY, float beginZ, float dirX, float dirY, float dirZ, float& y,
                             float& z, float maxdis) {
    Vector3 point;
    CrashWallEx(point, {beginX, beginY, beginZ}, {dirX, dirY, dirZ}, maxdis);
    return Split(point, y, z);
}

bool SceneUtil::CrashWallEx2(const Vector3& start, const Vector3& dir, float dis) {
    Vector3 point;
    return CrashWallEx(point, start, dir, dis);
}

bool SceneUtil::CrashWallEx(Vector3& hitPoint, const Vector3& position, const Vector3& dir, float maxdis) {
    RaycastHit hit;
    const bool isHit = Physics::Raycast(position, dir, hit, maxdis, wallLayer());
    // Written on a miss too, so the caller's earlier value is lost; the returned flag tells
    // whether the point means anything.
    hitPoint = hit.point;
    return isHit;
}

// The wall test follows the given direction, but the floor test drops a sphere straight down from
// the same start, with the same distance. The wall is asked first, so 1 wins when both are there.
float SceneUtil::CrashWallTest(float beginX, float beginY, float beginZ, float dirX, float dirY, float dirZ,
                               float maxDistance) {
    const Vector3 begin(beginX, beginY, beginZ);
    if (CrashWallEx2(begin, {dirX, dirY, dirZ}, maxDistance)) return 1;
    return SphereDown(begin, kBodyRadius, maxDistance, floorLayer()).collider ? 2 : 0;
}

bool SceneUtil::IsAPointInACamera(const Ref<Camera>& cam, const Vector3& wordPos) {
    const Vector3 seen = cam->WorldToViewportPoint(wordPos);
    // Seen from the camera, x and y run from 0 to 1 across the picture and z is the distance
    // ahead. Nothing here checks whether a wall hides the point.
    return rect().Contains(seen) && seen.z >= cam->nearClipPlane && seen.z <= cam->farClipPlane;
}

} // namespace RUdar::Scene
