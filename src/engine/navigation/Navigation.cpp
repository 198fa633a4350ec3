/*
 * Answers questions about paths, nearest points, edges and rays from the meshes of the current
 * NavigationWorld. As several meshes may exist, a question is first put to all of them, and the
 * one with the nearest answer is chosen. SamplePosition gives that answer itself, while the others
 * go on to ask the chosen mesh alone.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationGraph.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {
namespace {

/// The nearest of the answers that the meshes give, and the mesh that gave it.
template <class Ask> std::pair<const NavigationGraph*, NavigationHit> Nearest(Ask ask) {
    // Stays a null mesh with a default hit when no mesh answers. Of equally near answers, the
    // first mesh's is kept.
    std::pair<const NavigationGraph*, NavigationHit> nearest;
    for (const NavigationGraph* graph : NavigationWorld::Current().Graphs()) {
        const std::optional<NavigationHit> hit = ask(*graph);
        if (hit && hit->distance < nearest.second.distance) nearest = {graph, *hit};
    }
    return nearest;
}

const NavigationGraph* GraphUnder(const Vector3& point, int areaMask) {
    return Nearest([&](const NavigationGraph& graph) {
               return graph.FindNearest(point, NavigationGraph::SnapReach(), areaMask);
           })
        .first;
}

} // namespace

bool Navigation::CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavigationPath& path) {
    return CalculatePath(start, end, NavigationFilter(areaMask), path);
}

bool Navigation::CalculatePath(const Vector3& start, const Vector3& end, const NavigationFilter& filter,
                               NavigationPath& path) {
    // Either end may be one of the path's own corners.
    const Vector3 from = start, to = end;
    path.ClearCorners();
    // The start alone picks the mesh, and the end must then be found on that same one.
    if (const NavigationGraph* graph = GraphUnder(from, filter.areaMask))
        path.m_Status = graph->FindPath(from, to, filter, path.m_Corners);
    return path.m_Status != NavigationPathStatus::Invalid;
}

bool Navigation::SamplePosition(const Vector3& point, NavigationHit& hit, float maxDistance, int areaMask) {
    hit = Nearest([&](const NavigationGraph& graph) -> std::optional<NavigationHit> {
              // Written as a negation so that NaN is refused along with negative distances.
              if (!(maxDistance >= 0)) return std::nullopt;
              const auto found = graph.FindNearest(point, Vector3::one() * maxDistance, areaMask);
              // The search reaches equally far along each axis, so it can find points beyond the
              // distance. With a maxDistance of 2, a point 1.5 away in both x and z is about 2.12
              // away and is dropped.
              return found && found->distance <= maxDistance ? found : std::nullopt;
          }).second;
    return hit.hit;
}

bool Navigation::FindClosestEdge(const Vector3& point, NavigationHit& hit, int areaMask) {
    const NavigationGraph* graph = GraphUnder(point, areaMask);
    hit = graph ? graph->FindClosestEdge(point, areaMask).value_or(NavigationHit()) : NavigationHit();
    return hit.hit;
}

bool Navigation::Raycast(const Vector3& start, const Vector3& end, NavigationHit& hit, int areaMask) {
    // Serves both for a start off the mesh and for a mesh that gives no answer to the ray.
    const NavigationHit stuck{.hit = true, .position = start, .distance = 0};
    if (NavigationWorld::Current().Graphs().empty())
        hit = {.position = end, .distance = Vector3::Distance(start, end)};
    else if (const NavigationGraph* graph = GraphUnder(start, areaMask))
        hit = graph->Raycast(start, end, areaMask).value_or(stuck);
    else
        hit = stuck;
    return hit.hit;
}

} // namespace Engine
