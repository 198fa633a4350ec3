#pragma once

#include "engine/base/Ray.h"
#include "engine/base/Rect.h"
#include "engine/navigation/NavigationPath.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Camera;
}

namespace RUdar::Scene {

/// The names of the navigation areas that scenes use.
class CENaveshArea {
public:
    static constexpr const char* Jump = "Jump";
    static constexpr const char* water = "Water";
    static constexpr const char* Shoal = "Shoal";
    static constexpr const char* Walkable = "Walkable";
    static constexpr const char* Roof = "Roof";
    static constexpr const char* Indoor = "Indoor";
};

/// Questions about the floors, walls and navigation meshes of the loaded scenes. A height or a point is 0 when nothing
/// is hit. Points that come as a result and two out-values are x, y and z, which cost a script no allocation.
class SceneUtil {
public:
    using Vector3 = Engine::Vector3;

    /// How far above a given height the search for the terrain begins.
    static inline float floorHeightOffset = 2;
    /// The last wide cast of GetSuperFloorHeight.
    static inline Engine::Ray ray;
    /// The viewport.
    static Engine::Rect rect() { return {0, 0, 1, 1}; }

    /// Layer masks.
    static int floorLayer();
    static int wallLayer();
    /// Area indices, and the mask of all six.
    static int area_water();
    static int area_Shoal();
    static int area_Jump();
    static int area_Roof();
    static int area_Walkable();
    static int area_Indoor();
    static int area_mask();

    /// Against the floor.
    static bool RayRaycaset(const Engine::Ray& ray, float maxDis, OUT Engine::RaycastHit& hit);
    /// The floor below the height 1000, or below `y` when that is positive. With `bPlan` it may lie 1 unit aside.
    static float GetTerrainHeight(float x, float z, bool bPlan);
    static float GetTerrainHeight(float x, float y, float z, bool bPlan);
    /// The floor within 100 units below the point; the second finds one up to half a unit aside.
    static float GetFloorHeight(float x, float y, float z);
    static float GetFloorHeight2(float x, float y, float z);
    /// The highest surface between the heights `maxY` and `-maxY`.
    static Vector3 GetFloorPoint(float x, float z, int maxY, int layerMask);
    static float GetPointHeight(float x, float z, int maxY, const std::string& layerName);
    /// The same up to 2.5 units aside; (x, 0, z) when there is none.
    static float GetSuperFloorHeight(float x, float z, int maxY, const std::string& layerName, OUT float& fy,
                                     OUT float& fz);
    /// The floor, or else the navigation mesh near the height 0.
    static float GetNavMeshHeight(float x, float z);

    /// A complete or partial path, from up to 3 units beside the mesh; otherwise none.
    static Ref<Engine::NavigationPath> FindNavMeshPath(const Vector3& sourcePos, const Vector3& targetPos);
    /// The point itself when no mesh is that near.
    static Vector3 NavMeshSamplePosition(float x, float y, float z, float maxDistance, int areaMask);
    /// Whether a complete path leads from s to d.
    static bool PathUnimpeded(float sx, float sy, float sz, float dx, float dy, float dz);
    static Engine::NavigationHit NavMeshRaycast(float sx, float sy, float sz, float ex, float ey, float ez,
                                                int areaMask);
    /// Where the straight way from s to e is stopped.
    static float NavMeshRaycast2(float sx, float sy, float sz, float ex, float ey, float ez, OUT float& y,
                                 OUT float& z);
    /// "none" unless the mask is exactly one of the six areas.
    static std::string GetNavAreaNameBymask(int mask);
    /// The area of the nearest ground within 5 units, or "none".
    static std::string GetPointNavAreaName(float x, float y, float z);

    static float WallRaycast(float beginX, float beginY, float beginZ, float dirX, float dirY, float dirZ, OUT float& y,
                             OUT float& z, float maxdis);
    static bool CrashWallEx2(const Vector3& start, const Vector3& dir, float dis);
    static bool CrashWallEx(OUT Vector3& hitPoint, const Vector3& position, const Vector3& dir, float maxdis);
    /// 1 for a wall ahead, else 2 for a floor below, else 0.
    static float CrashWallTest(float beginX, float beginY, float beginZ, float dirX, float dirY, float dirZ,
                               float maxDistance);

    static bool IsAPointInACamera(const Ref<Engine::Camera>& cam, const Vector3& wordPos);
};

} // namespace RUdar::Scene
