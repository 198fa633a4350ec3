/*
 * Turns baked polygons and links into a Detour mesh of one tile, and answers nearest-point, edge,
 * ray and path questions on it. A question first puts its points on the mesh with State::Locate or
 * State::Snap, then runs a Detour query from the polygon found there. Build makes the mesh, the
 * query and the buffers together: the constructor calls it without links, and SetLinks calls it
 * again with the links whose ends lie on the surface. Areas travel as polygon flags, so that the
 * same bits serve as filter on the way in and as area mask on the way out.
 */
#include "engine/navigation/NavigationGraph.h"

#include "engine/base/Error.h"
#include "engine/navigation/NavigationAreas.h"
#include "engine/navigation/NavigationFilter.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int kMostSearchNodes = 0xfffe;
constexpr size_t kMostLinks = 4096;
/// The ends of a link have been put on the mesh before Detour looks for them within this radius.
constexpr float kLinkRadius = 0.25f;
/// Keeps Detour's arithmetic finite when a question reaches without limit.
constexpr float kFarthest = 1e6f;

// NaN and infinity fail this comparison as well. The coordinates are added up, so (600000, 0,
// 500000) is refused although each one is below the limit.
bool IsUsable(const Vector3& v) {
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z) < kFarthest;
}

/// A polygon's flags are the bit of its area, which makes Detour's flag filter the area mask.
uint16_t FlagsOf(int area) {
    // Area 3 gives 8. There is room for areas 0 to 15; a higher index would give 0, which no
    // filter lets through.
    return uint16_t(1u << area);
}

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    // The cast keeps the low 16 bits, so a mask of -1 becomes 0xffff and admits each area that
    // FlagsOf can mark.
    filter.setIncludeFlags(uint16_t(areaMask));
    return filter;
}

dtQueryFilter FilterFor(const NavigationFilter& costs) {
    // The search takes the straight distance as the least that the rest of a path can cost, so no area may cost less
    // than 1. Scaling all of them alike keeps the cheapest path the same.
    float cheapest = 1;
    for (int area = 0; area < NavigationAreas::kMostAreas; ++area)
        cheapest = std::min(cheapest, costs.GetAreaCost(area));
    dtQueryFilter filter = FilterFor(costs.areaMask);
    // Costs of 0.5 and 2 become 1 and 4. When no area costs less than 1, the divisor stays 1 and
    // the costs go in as they are.
    for (int area = 0; area < NavigationAreas::kMostAreas; ++area)
        filter.setAreaCost(area, costs.GetAreaCost(area) / cheapest);
    return filter;
}

/// Links as the parallel arrays that Detour takes.
struct LinkArrays {
    std::vector<Vector3> ends;
    std::vector<float> radii;
    std::vector<uint16_t> flags;
    std::vector<uint8_t> areas, directions;

    void Add(const NavigationGraph::Link& link) {
        // Detour reads six floats for each link, so link i must have its start at index 2i and its
        // end at 2i + 1.
        ends.insert(ends.end(), {link.start, link.end});
        radii.push_back(kLinkRadius);
        flags.push_back(FlagsOf(link.area));
        areas.push_back(uint8_t(link.area));
        directions.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
    }

    // Call this after the last Add: a vector that grows moves its data, and the pointers handed
    // out here would dangle.
    void Describe(dtNavMeshCreateParams& params) const {
        params.offMeshConVerts = reinterpret_cast<const float*>(ends.data());
        params.offMeshConRad = radii.data();
        params.offMeshConFlags = flags.data();
        params.offMeshConAreas = areas.data();
        params.offMeshConDir = directions.data();
        params.offMeshConCount = int(radii.size());
    }
};

// The result borrows the arrays of `baked` and `flags`, so both must outlive the call to
// dtCreateNavMeshData. Only the bounds and the plain numbers are copied.
dtNavMeshCreateParams Describe(const BakedPolygons& baked, const std::vector<uint16_t>& flags) {
    dtNavMeshCreateParams params{};
    params.verts = reinterpret_cast<const uint16_t*>(baked.vertices.data());
    params.vertCount = int(baked.vertices.size());
    params.polys = reinterpret_cast<const uint16_t*>(baked.polygons.data());
    params.polyFlags = flags.data();
    params.polyAreas = baked.areas.data();
    params.polyCount = int(baked.polygons.size());
    params.nvp = BakedPolygons::kMostCorners;
    params.detailMeshes = reinterpret_cast<const uint32_t*>(baked.reliefs.data());
    params.detailVerts = reinterpret_cast<const float*>(baked.reliefVertices.data());
    params.detailVertsCount = int(baked.reliefVertices.size());
    params.detailTris = reinterpret_cast<const uint8_t*>(baked.reliefTriangles.data());
    params.detailTriCount = int(baked.reliefTriangles.size());
    std::ranges::copy(std::array{baked.min.x, baked.min.y, baked.min.z}, params.bmin);
    std::ranges::copy(std::array{baked.max.x, baked.max.y, baked.max.z}, params.bmax);
    params.walkableHeight = baked.agentHeight;
    params.walkableRadius = baked.agentRadius;
    params.walkableClimb = baked.agentClimb;
    params.cs = baked.cellSize;
    params.ch = baked.cellHeight;
    params.buildBvTree = true;
    return params;
}

/// A point on a polygon.
struct Place {
    dtPolyRef polygon = 0;
    Vector3 position;
};

} // namespace

struct NavigationGraph::State {
    std::unique_ptr<dtNavMesh> mesh;
    dtNavMeshQuery query;
    // Scratch space that Build sizes and that Walk and FindPath overwrite, even from const methods
    // of the graph. Searches on one graph therefore must not overlap.
    std::vector<dtPolyRef> corridor;
    std::vector<Vector3> corners;
    bool hasLinks = false;

    std::optional<Place> Locate(const Vector3& point, const Vector3& reach, const dtQueryFilter& filter) const {
        const Vector3 half(std::min(reach.x, kFarthest), std::min(reach.y, kFarthest), std::min(reach.z, kFarthest));
        Place place;
        if (IsUsable(point)) query.findNearestPoly(&point.x, &half.x, &filter, &place.polygon, &place.position.x);
        // Polygon 0 is Detour's null reference. It remains when the point was unusable or when no
        // polygon that passes the filter was found.
        return place.polygon ? std::optional(place) : std::nullopt;
    }

    /// The search tree is coarse, and offers polygons that lie some way beyond the reach asked for.
    std::optional<Place> Snap(const Vector3& point, const dtQueryFilter& filter) const {
        const std::optional<Place> place = Locate(point, SnapReach(), filter);
        if (!place) return std::nullopt;
        const Vector3 away = place->position - point;
        // Sideways the limit is a circle, not the box that was searched: an offset of 0.8 in both
        // x and z lies in the box, but is 1.13 away and refused.
        return std::hypot(away.x, away.z) <= SnapReach().x && std::abs(away.y) <= SnapReach().y ? place : std::nullopt;
    }

    Place ClosestOn(dtPolyRef polygon, const Vector3& point) const {
        Place place{polygon, point};
        // A point above or below the polygon takes the height of the detailed surface, and one
        // beside it moves to the boundary.
        query.closestPointOnPoly(polygon, &point.x, &place.position.x, nullptr);
        return place;
    }

    NavigationHit HitAt(const Place& place, const Vector3& asked, const Vector3& normal) const {
        uint16_t flags = 0;
        mesh->getPolyFlags(place.polygon, &flags);
        // The length is measured from the point asked about, not from where it was snapped to.
        return {true, place.position, normal, (place.position - asked).magnitude(), flags};
    }

    /// Walks straight from a place towards a point. Returns where that ends, and whether an edge ended it.
    std::pair<Place, bool> Walk(const Place& from, const Vector3& to, const dtQueryFilter& filter, Vector3& normal) {
        float fraction = 0;
        int count = 0;
        query.raycast(from.polygon, &from.position.x, &to.x, &filter, &fraction, &normal.x, corridor.data(), &count,
                      int(corridor.size()));
        // Detour reports a huge fraction when nothing stops the ray, hence the cap. From x = 0 to
        // x = 10, a fraction of 0.4 stops at 4 on an edge, while a free way ends at 10 and returns
        // false.
        const Vector3 stop = from.position + (to - from.position) * std::min(fraction, 1.0f);
        // The ray is followed in the plane only, so the stop has an interpolated height until it
        // is put on the last polygon crossed.
        return {ClosestOn(count > 0 ? corridor[count - 1] : from.polygon, stop), fraction <= 1};
    }
};

NavigationGraph::NavigationGraph(std::shared_ptr<const BakedPolygons> polygons)
    : m_Polygons(std::move(polygons)), m_State(std::make_unique<State>()) {
    // SetLinks snaps the ends of links to the mesh that already stands, so there must be one
    // before the first link comes.
    Build({});
}

// Defined where State is complete, as the unique_ptr needs to delete it.
NavigationGraph::~NavigationGraph() = default;

void NavigationGraph::SetLinks(std::span<const Link> links) {
    // Detour's default filter admits all flags, so links may stand on ground of whatever area.
    const dtQueryFilter anywhere;
    std::vector<Link> standing;
    for (const Link& link : links) {
        const std::optional<Place> start = m_State->Snap(link.start, anywhere), end = m_State->Snap(link.end, anywhere);
        if (start && end) standing.push_back({start->position, end->position, link.area, link.biDirectional});
    }
    // Counts only the links that found ground, and throws before Build, which leaves the present
    // mesh in use.
    if (standing.size() > kMostLinks) Fail("a navigation mesh can carry at most {} links", kMostLinks);
    // Going from no links to none needs no work. When the last link goes, hasLinks is still true,
    // and building with an empty list clears it away.
    if (m_State->hasLinks || !standing.empty()) Build(standing);
}

void NavigationGraph::Build(std::span<const Link> links) {
    std::vector<uint16_t> flags(m_Polygons->areas.size());
    std::ranges::transform(m_Polygons->areas, flags.begin(), FlagsOf);
    dtNavMeshCreateParams params = Describe(*m_Polygons, flags);
    LinkArrays arrays;
    for (const Link& link : links) arrays.Add(link);
    arrays.Describe(params);

    // One tile holds it all, because Detour's links cannot reach further than the neighbouring tile.
    // Searches visit every place of the tile grid that they reach, so that tile is declared to be as wide as the world.
    const dtNavMeshParams grid{.orig = {-2 * kFarthest, 0, -2 * kFarthest},
                               .tileWidth = 4 * kFarthest,
                               .tileHeight = 4 * kFarthest,
                               .maxTiles = 1,
                               .maxPolys = int(flags.size() + links.size())};
    unsigned char* tile = nullptr;
    int tileSize = 0;
    auto mesh = std::make_unique<dtNavMesh>();
    if (!dtCreateNavMeshData(&params, &tile, &tileSize) || dtStatusFailed(mesh->init(&grid)) ||
        dtStatusFailed(mesh->addTile(tile, tileSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        // The mesh owns the tile only once addTile has succeeded; until then it must be freed
        // here. The state is still untouched, so a failed rebuild keeps the earlier mesh.
        dtFree(tile);
        Fail("the navigation mesh cannot be prepared for searching");
    }
    m_State->mesh = std::move(mesh);
    // The query holds a plain pointer to the mesh and must be set up again after each swap. The
    // node count is twice the polygons within limits: 10 polygons give 64 nodes, 500 give 1000.
    m_State->query.init(m_State->mesh.get(), std::clamp(grid.maxPolys * 2, 64, kMostSearchNodes));
    // A link counts as one polygon. With 100 polygons and 5 links, the corridor gets 106 entries
    // and the corners get 212.
    m_State->corridor.resize(grid.maxPolys + 1);
    m_State->corners.resize(2 * grid.maxPolys + 2);
    m_State->hasLinks = !links.empty();
}

std::optional<NavigationHit> NavigationGraph::FindNearest(const Vector3& point, const Vector3& reach,
                                                          int areaMask) const {
    // Locate rather than Snap, because the caller's box sets the limit here instead of SnapReach.
    const std::optional<Place> place = m_State->Locate(point, reach, FilterFor(areaMask));
    return place ? std::optional(m_State->HitAt(*place, point, Vector3())) : std::nullopt;
}

std::optional<NavigationHit> NavigationGraph::FindClosestEdge(const Vector3& point, int areaMask) const {
    const dtQueryFilter filter = FilterFor(areaMask);
    const std::optional<Place> from = m_State->Snap(point, filter);
    if (!from) return std::nullopt;
    // The diagonal of the bounds as search radius lets an edge be found however far across the
    // mesh it lies.
    const float anywhere = (m_Polygons->max - m_Polygons->min).magnitude();
    float distance = 0;
    Vector3 edge = from->position, normal;
    m_State->query.findDistanceToWall(from->polygon, &from->position.x, anywhere, &filter, &distance, &edge.x,
                                      &normal.x);

    // Detour derives the normal from the way to the edge, and there is none for a point on the edge or beyond it.
    const Vector3 inward = distance > 1e-4f ? from->position - edge : from->position - point;
    const Place place = m_State->Snap(edge, filter).value_or(*from);
    // The normal is level and points from the edge to the walkable side: from (3, 0, 0) with an
    // edge at (5, 0, 0) it is (-1, 0, 0).
    return m_State->HitAt(place, point, Vector3(inward.x, 0, inward.z).normalized());
}

std::optional<NavigationHit> NavigationGraph::Raycast(const Vector3& start, const Vector3& end, int areaMask) const {
    const dtQueryFilter filter = FilterFor(areaMask);
    const std::optional<Place> from = m_State->Snap(start, filter);
    // Only the start has to lie on the mesh; the end merely gives direction and length.
    if (!from || !IsUsable(end)) return std::nullopt;
    Vector3 normal;
    const auto [stop, isStopped] = m_State->Walk(*from, end, filter, normal);
    NavigationHit hit = m_State->HitAt(stop, start, normal);
    // HitAt reports a hit in each case, so a ray that got through must have it taken back. Its
    // position is still where the ray ended.
    hit.hit = isStopped;
    return hit;
}

NavigationPathStatus NavigationGraph::FindPath(const Vector3& start, const Vector3& end, const NavigationFilter& costs,
                                               std::vector<Vector3>& corners) const {
    State& state = *m_State;
    const dtQueryFilter filter = FilterFor(costs);
    const std::optional<Place> from = state.Snap(start, filter), to = state.Snap(end, filter);
    if (!from || !to) return NavigationPathStatus::Invalid;

    int length = 0;
    // When the goal cannot be reached, Detour gives the way to the polygon it found nearest to the
    // goal, which ends up as Partial below.
    state.query.findPath(from->polygon, to->polygon, &from->position.x, &to->position.x, &filter, state.corridor.data(),
                         &length, int(state.corridor.size()));
    // Such a way can break off on a link, where there is no ground to stop on. A corridor of a
    // polygon and then a link is cut back to the polygon.
    const auto isLink = [&](dtPolyRef polygon) { return state.mesh->getOffMeshConnectionByRef(polygon) != nullptr; };
    while (length > 0 && isLink(state.corridor[length - 1])) --length;
    if (length == 0) return NavigationPathStatus::Invalid;

    // This is the goal itself if its polygon was reached, and otherwise the spot on the last
    // polygon that is closest to it.
    const Place last = state.ClosestOn(state.corridor[length - 1], to->position);
    int count = 0;
    state.query.findStraightPath(&from->position.x, &last.position.x, state.corridor.data(), length,
                                 &state.corners.front().x, nullptr, nullptr, &count, int(state.corners.size()));
    if (count == 0) return NavigationPathStatus::Invalid;
    // Nothing is appended before this point, so an Invalid result leaves the caller's corners as
    // they were.
    corners.insert(corners.end(), state.corners.begin(), state.corners.begin() + count);
    return last.polygon == to->polygon ? NavigationPathStatus::Complete : NavigationPathStatus::Partial;
}

} // namespace Engine
