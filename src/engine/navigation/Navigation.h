#pragma once

#include "engine/navigation/NavigationFilter.h"
#include "engine/navigation/NavigationPath.h"

namespace Engine {

/// Questions to the navigation meshes of the enabled NavigationSurface components. Except in SamplePosition, a point
/// counts as on a mesh when it is within 1 unit to the side of it and 4 above or below.
class Navigation {
public:
    /// Fills the path and says whether it is complete or partial. It is invalid when an end is off the mesh, or when
    /// the ends are on different meshes.
    static bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavigationPath& path);
    static bool CalculatePath(const Vector3& start, const Vector3& end, const NavigationFilter& filter,
                              NavigationPath& path);

    /// The nearest point of a mesh within `maxDistance`.
    static bool SamplePosition(const Vector3& point, OUT NavigationHit& hit, float maxDistance,
                               int areaMask = NavigationAreas::kAll);

    /// The nearest place where the mesh, or the ground of the mask, ends. False for a point off the mesh.
    static bool FindClosestEdge(const Vector3& point, OUT NavigationHit& hit, int areaMask = NavigationAreas::kAll);

    /// Walks straight along the mesh and says whether that was stopped short of the end; the hit is where it ended
    /// either way. A start off the mesh is stopped where it stands. While there is no mesh at all, nothing stops a ray.
    static bool Raycast(const Vector3& start, const Vector3& end, OUT NavigationHit& hit,
                        int areaMask = NavigationAreas::kAll);
};

} // namespace Engine
