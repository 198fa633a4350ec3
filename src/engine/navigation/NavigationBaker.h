#pragma once

#include "engine/base/Markers.h"
#include "engine/navigation/BakedPolygons.h"
#include "engine/physics/CollisionShape.h"

#include <span>
#include <vector>

namespace Engine {

class SceneObject;

/// Who is to walk on a navigation mesh, and how finely it is baked. Lengths are in world units.
struct NavigationSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    /// The highest step.
    float agentClimb = 0.4f;
    /// The steepest slope, in degrees.
    float agentSlope = 45;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    /// Islands with less surface than this are dropped.
    float minRegionArea = 2;
};

/// Collects the geometry of a scene, in world space, and finds the surface on it where an agent can stand.
class HOST_ONLY NavigationBaker {
public:
    /// Adds triangles of one area, three corners each, clockwise when seen from above. Where two areas lie on each
    /// other, the one with the higher index holds.
    void AddTriangles(std::span<const Vector3> corners, int area);
    /// Adds the surface of a shape. The inside of a solid is not walkable.
    void AddShape(const CollisionShape& shape, int area);
    /// Gives an area to the ground inside a volume, which itself blocks nothing. Later volumes hold over earlier ones.
    void AddVolume(const RoundedBox& volume, int area);
    /// Adds the enabled colliders of a tree, live or a template, that are on active objects and on the given layers,
    /// as their NavigationModifier says. Character controllers and what is on a rigid body are not scenery.
    void AddColliders(const SceneObject& root, int layerMask);

    /// The same geometry always gives the same result. Throws, saying what to change, when nothing is walkable or the
    /// scene is too large for the cell size.
    BakedPolygons Bake(const NavigationSettings& settings) const;

private:
    struct Volume {
        RoundedBox box;
        int area;
    };

    std::vector<Vector3> m_Corners;
    /// One for each triangle.
    std::vector<int> m_Areas;
    std::vector<RoundedBox> m_Solids;
    std::vector<Volume> m_Volumes;
};

} // namespace Engine
