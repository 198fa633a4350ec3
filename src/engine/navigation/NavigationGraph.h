#pragma once

#include "engine/base/Markers.h"
#include "engine/navigation/BakedPolygons.h"
#include "engine/navigation/NavigationTypes.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class NavigationFilter;

/// One baked surface joined with the links that stand on it, ready to be searched.
class HOST_ONLY NavigationGraph {
public:
    struct Link {
        Vector3 start, end;
        int area;
        bool biDirectional;
    };

    /// How far to the side of the mesh, and above or below it, the ends of paths, rays and links may lie.
    static Vector3 SnapReach() { return Vector3(1, 4, 1); }

    explicit NavigationGraph(std::shared_ptr<const BakedPolygons> polygons);
    ~NavigationGraph();

    /// Replaces the links. Those with an end off this surface are left out.
    void SetLinks(std::span<const Link> links);

    /// The nearest point among the polygons that reach into a box around `point`.
    std::optional<NavigationHit> FindNearest(const Vector3& point, const Vector3& reach, int areaMask) const;
    std::optional<NavigationHit> FindClosestEdge(const Vector3& point, int areaMask) const;
    std::optional<NavigationHit> Raycast(const Vector3& start, const Vector3& end, int areaMask) const;
    /// Appends the corners, both ends included. None when an end is off this surface.
    NavigationPathStatus FindPath(const Vector3& start, const Vector3& end, const NavigationFilter& filter,
                                  std::vector<Vector3>& corners) const;

private:
    struct State;

    void Build(std::span<const Link> links);

    std::shared_ptr<const BakedPolygons> m_Polygons;
    std::unique_ptr<State> m_State;
};

} // namespace Engine
