#pragma once

#include "engine/base/Color.h"
#include "engine/base/List.h"
#include "engine/navigation/NavigationPath.h"

#include <optional>

namespace BigWorld {

/// Questions about the world: the logical ground (the layer "Floor"), water, obstacles, paths, and who is under a
/// screen point. A query that finds nothing gives false and, unless it says otherwise, the height or point it was
/// given.
///
/// Ground rays start `floorHeightOffset` above the point. A y of 0 or less means "unknown", and counts as 1000.
class BigWorldUtility : public Engine::Counted {
public:
    static float floorHeightOffset;
    /// For the scripts' own use; the path queries take their radius as an argument.
    static float navMeshInvalidRaidus;
    /// The entities that the latest GetClickEntityIds met.
    static Ref<Engine::List<int>> clickEntityIds();
    static void set_clickEntityIds(const Ref<Engine::List<int>>& ids);

    static bool GetFloorHeight(float x, float y, float z, OUT float& result);
    /// Looks no further than `len` below the point, if that is positive.
    static bool GetFloorHeight(float x, float y, float z, float len, OUT float& result);
    static bool GetFloorHeightWithOffset(float x, float y, float z, float offset, OUT float& result);
    /// The normal is zero after a miss.
    static bool GetFloorHeightEx(float x, float y, float z, OUT float& result, OUT Engine::Vector3& normal);
    static bool GetCustomHeightEx(float x, float y, float z, OUT float& result, OUT Engine::Vector3& normal,
                                  int layerMask);
    /// Where a falling box that reaches `size` to each side first touches the ground.
    static bool GetFloorValidPosition(float x, float y, float z, OUT Engine::Vector3& result, float size = 1);

    static bool GetWaterSurfaceHeight(float x, float y, float z, OUT float& result);
    /// How far the point is above the water, which may be up to 200 over it; -1 away from water.
    static bool CalculateWaterSurface(float x, float y, float z, OUT float& dis);
    /// The water above the point for a positive `upDis`, else the ground below it.
    static bool CalculateOffsetOverGround(float x, float y, float z, OUT float& posY, float upDis = 1);

    HOST_ONLY static std::optional<float> FloorAt(const Engine::Vector3& point);
    HOST_ONLY static std::optional<float> WaterAt(const Engine::Vector3& point);
    /// The higher of the two, where a missing one counts as 0.
    HOST_ONLY static float SurfaceAt(const Engine::Vector3& point);

    /// The first ground or wall on a line, or else its end.
    static bool GetRaycastObstruct(float sx, float sy, float sz, float ex, float ey, float ez, OUT float& rx,
                                   OUT float& ry, OUT float& rz);
    static bool GetRaycastWallObstruct(float sx, float sy, float sz, float ex, float ey, float ez, OUT float& rx,
                                       OUT float& ry, OUT float& rz);

    /// Moves ends that are off the mesh onto it, and tries again over the low ground when the path falls short.
    /// True for a path that stays partial too.
    static bool CalculatePath(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask,
                              Engine::NavigationPath& path, float navMeshInvalidRaidus = 2.5f);
    /// Shows the path as debug lines. Always true.
    static bool CalculatePathTest(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask,
                                  Engine::Color color, float navMeshInvalidRaidus = 2.5f);
    static bool CalculatePathValid(float sx, float sy, float sz, float ex, float ey, float ez, int areaMask);
    /// 0 unless the path is complete.
    static float CalculatePathDistance(const Ref<Engine::NavigationPath>& path);
    /// The path is not used.
    static bool FindClosestEdge(float x, float y, float z, int areaMask, const Ref<Engine::NavigationPath>& path);
    static bool SamplePosition(float x, float y, float z, float maxDistance, int areaMask,
                               OUT Engine::NavigationHit& res);
    /// The area bit of the mesh within 5 units, or -1.
    static int GetNavMeshLayerMask(float sx, float sy, float sz, int areaMask = -1);
    /// Where a straight walk on the mesh is stopped, less `hitSubDis`.
    static bool GetNavMeshRaycast(float sx, float sy, float sz, float ex, float ey, float ez, OUT float& rx,
                                  OUT float& ry, OUT float& rz, float hitSubDis = 0);
    /// Points about `step` apart along the corners; none without corners. The step must be positive.
    static std::optional<std::vector<Engine::Vector3>>
    GetPathPoints(const std::optional<std::vector<Engine::Vector3>>& path, float step);

    /// Takes a screen point of the interface camera. Gives the number of colliders hit, at most 16, entities or not.
    static int GetClickEntityIds(float x, float y, float z);

    /// Shows only in a debug build. The colour is 0xAARRGGBB.
    static void DebugDrawLine(float sx, float sy, float sz, float ex, float ey, float ez, uint32_t color = 0xFFFFFFFF,
                              float duration = 1);
};

} // namespace BigWorld
