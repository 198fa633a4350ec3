#pragma once

#include "world/movement/MoverPart.h"

namespace Engine {
class NavigationPath;
}

namespace BigWorld {

/// Walks an entity through points in client axes at its `moveSpeed`: along the ground, or freely to a target.
/// A walk along the ground does not start during a jump.
class PathWalker : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// With `added` the point follows those that are queued, instead of replacing them.
    void Move_PathPoint(float tx, float ty, float tz, bool added = false);
    void Move_NavMeshPath(const Engine::NavigationPath& path);
    /// Without a complete path, even between the nearest points of the mesh, it warns and changes nothing.
    void Move_NavMeshFind(float tx, float ty, float tz);
    /// Flies or swims to the target, climbing over the ground in between.
    void Move_Find3D(float tx, float ty, float tz);

    HOST_ONLY void Move_UpdatePathPoint(float deltaTime);
    HOST_ONLY void Move_UpdatePath3D(float deltaTime);
    HOST_ONLY void Reset();

private:
    bool IsInJump() const;
    bool FindCompletePath(const Engine::Vector3& start, const Engine::Vector3& end);
    float SupportUnder(const Engine::Vector3& point) const;
    void StepTo(const Engine::Vector3& point);
    void Move_Find3D_PreCalculate();

    Ref<Engine::NavigationPath> m_Move_Navpath;
};

} // namespace BigWorld
