/*
 * Bakes triangles into convex walkable polygons with Recast. The Add methods only gather triangles
 * with their areas, solids and volumes, and Bake reads these without changing them, so one baker
 * can bake repeatedly with different settings. Bake lays a grid over the geometry, finds the
 * ground with room above it, and marks the cells inside solids and volumes. It then keeps a margin
 * from the edges and turns what is left into polygons with relief. Bad input and steps that do not
 * succeed end in Fail.
 */
#include "engine/navigation/NavigationBaker.h"

#include "engine/base/Error.h"
#include "engine/navigation/NavigationAreas.h"
#include "engine/navigation/NavigationModifier.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

namespace Engine {
namespace {

constexpr double kMostCells = 40e6;
constexpr int kLongestEdgeInCells = 48;
constexpr int kMergedRegionCells = 400;
constexpr float kOutlineErrorInCells = 1.3f;
constexpr float kReliefSpacingInCells = 6;
/// Surfaces are rounded up to whole cells. Starting the grid this fraction of a cell higher keeps floors at round
/// heights where they are.
constexpr float kGridLift = 0.01f;
/// Forbidden ground is rasterised as the highest area, so that it wins over walkable ground at the same height.
constexpr unsigned char kForbidden = RC_WALKABLE_AREA;

// Recast's objects must go back through their own free functions. Holding them this way also frees
// them when Require throws halfway.
template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

// Recast keeps 0 for ground that cannot be walked on, so areas move up by one: 0 becomes 1 and 2
// becomes 3. Polygonise takes the one off again.
unsigned char ToRecastArea(int area) {
    return area == NavigationAreas::kNotWalkable ? kForbidden : static_cast<unsigned char>(area + 1);
}

void CheckArea(int area) {
    if (!NavigationAreas::IsArea(area)) Fail("there is no navigation area {}", area);
}

// Ground without a modifier is walkable, but a modifier with an unknown name fails instead of
// falling back to that.
int AreaOf(const Ref<NavigationModifier>& modifier) {
    if (!modifier) return NavigationAreas::kWalkable;
    const int area = NavigationAreas::Find(modifier->area);
    if (area < 0) Fail("{}: there is no navigation area \"{}\"", modifier->transform()->path(), modifier->area);
    return area;
}

void Require(bool succeeded, std::string_view step) {
    if (!succeeded) Fail("the navigation mesh is too intricate ({} failed); raise cellSize", step);
}

void CheckSettings(const NavigationSettings& s) {
    // NaN fails both comparisons, so it is refused for each setting. The cell sizes are checked
    // first because later limits are multiples of them.
    const auto within = [](float value, float least, float most) { return value >= least && value <= most; };
    if (!within(s.cellSize, 0.01f, 100) || !within(s.cellHeight, 0.01f, 100))
        Fail("cellSize and cellHeight must be from 0.01 to 100");
    if (!within(s.agentRadius, 0, 100 * s.cellSize)) Fail("agentRadius must be from 0 to 100 cells");
    if (!within(s.agentHeight, 3 * s.cellHeight, 250 * s.cellHeight))
        Fail("agentHeight must be from 3 to 250 times cellHeight");
    if (!within(s.agentClimb, 0, s.agentHeight)) Fail("agentClimb must be from 0 to agentHeight");
    if (!within(s.agentSlope, 0, 89)) Fail("agentSlope must be from 0 to 89 degrees");
    if (!within(s.minRegionArea, 0, 1e4f)) Fail("minRegionArea must be from 0 to 10000");
}

rcConfig Configure(const NavigationSettings& settings, const std::vector<Vector3>& corners) {
    constexpr float kRounding = 1e-3f;
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    // Height and radius are rounded up and climb is rounded down, so the grid never promises an
    // agent more room than it has. With cells 0.2 high, a height of 1.5 gives 8 cells and a climb
    // of 0.5 gives 2. kRounding keeps a quotient such as 10.00001 from becoming 11.
    config.walkableHeight = int(std::ceil(settings.agentHeight / config.ch - kRounding));
    config.walkableClimb = int(settings.agentClimb / config.ch + kRounding);
    config.walkableRadius = int(std::ceil(settings.agentRadius / config.cs - kRounding));
    // From square units to cells: 2 square units with a cellSize of 0.5 are 8 cells.
    config.minRegionArea = int(settings.minRegionArea / (config.cs * config.cs));

    rcCalcBounds(&corners.front().x, int(corners.size()), config.bmin, config.bmax);
    // With cells 0.2 high and the lowest corner at 0, the grid starts at (0 - 2 + 0.01) * 0.2 =
    // -0.398. A floor at 0 is then 1.99 cells up and is rounded to 2, which is 0.002. Polygonise
    // takes that remainder off again.
    config.bmin[1] = (std::floor(config.bmin[1] / config.ch) - 2 + kGridLift) * config.ch;
    // Recast cannot rasterise into a grid without cells, which a lone wall would give.
    for (float& limit : config.bmax) limit += std::max(config.cs, config.ch);
    const float width = config.bmax[0] - config.bmin[0], depth = config.bmax[2] - config.bmin[2];
    const float height = config.bmax[1] - config.bmin[1];
    const double columns = width / config.cs, rows = depth / config.cs;
    // Checked in floating point before rcCalcGridSize converts to int. The limit for one side
    // exists because vertices store their cell in 16 bits. A square scene 3000 units wide passes
    // with a cellSize of 0.5, at about 36 million cells, but not with 0.3, at about 100 million.
    if (!(columns * rows <= kMostCells && std::max(columns, rows) < BakedPolygons::kNone))
        Fail("the scene is {} by {} units, too large for a cellSize of {}", width, depth, config.cs);
    if (!(height / config.ch < RC_SPAN_MAX_HEIGHT))
        Fail("the scene is {} units high, too high for a cellHeight of {}", height, config.ch);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

/// Finds the cells with open space above them.
Owned<rcCompactHeightfield> FindGround(rcContext& context, const rcConfig& config, const std::vector<Vector3>& corners,
                                       const std::vector<int>& areas) {
    const int triangleCount = int(areas.size());
    std::vector<int> indices(corners.size());
    // Triangles share no corners here, so the indices simply count up.
    std::iota(indices.begin(), indices.end(), 0);
    std::vector<unsigned char> recastAreas(areas.size());
    std::ranges::transform(areas, recastAreas.begin(), ToRecastArea);
    // Triangles that are too steep lose their area but are still rasterised, so they go on
    // blocking the space they fill.
    rcClearUnwalkableTriangles(&context, config.walkableSlopeAngle, &corners.front().x, int(corners.size()),
                               indices.data(), triangleCount, recastAreas.data());

    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    Require(rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                config.ch) &&
                rcRasterizeTriangles(&context, &corners.front().x, recastAreas.data(), triangleCount, *solid, 1),
            "rasterising");
    // This filter makes low steps walkable again, so it runs before the two that remove ledges and
    // ground under low ceilings. After them, it could bring back what they removed.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    Owned<rcCompactHeightfield> ground(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Require(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *ground),
            "finding the ground");
    return ground;
}

// Measures in the box's own axes how far the point lies beyond the half extents, and compares that
// with the rounding radius. With half extents of 1 and a radius of 0.5, the local point (1.3, 0,
// 1.3) is about 0.42 outside and still counts as contained.
bool Contains(const RoundedBox& box, const Vector3& point) {
    const Vector3 local = Quaternion::Inverse(box.rotation) * (point - box.center);
    const Vector3 outside(std::max(std::abs(local.x) - box.halfExtents.x, 0.0f),
                          std::max(std::abs(local.y) - box.halfExtents.y, 0.0f),
                          std::max(std::abs(local.z) - box.halfExtents.z, 0.0f));
    return outside.magnitude() <= box.radius;
}

/// Gives an area to the walkable cells whose point at `height` above the ground lies in the box.
void Mark(rcCompactHeightfield& ground, const RoundedBox& box, float height, unsigned char area) {
    const Bounds bounds = box.bounds();
    const auto cellOf = [&](float position, int axis, int count) {
        // Clamped to the grid, so a box that reaches past it gives valid cells. One that lies
        // wholly outside ends up at the border cells, where Contains turns the points down.
        return int(std::fmin(std::fmax((position - ground.bmin[axis]) / ground.cs, 0), float(count - 1)));
    };
    const int firstX = cellOf(bounds.min().x, 0, ground.width), lastX = cellOf(bounds.max().x, 0, ground.width);
    const int firstZ = cellOf(bounds.min().z, 2, ground.height), lastZ = cellOf(bounds.max().z, 2, ground.height);
    for (int z = firstZ; z <= lastZ; ++z) {
        for (int x = firstX; x <= lastX; ++x) {
            const rcCompactCell& cell = ground.cells[x + z * ground.width];
            // One column can have several floors above each other, and each is tested at its own
            // height.
            for (unsigned span = cell.index, end = span + cell.count; span < end; ++span) {
                const Vector3 point(ground.bmin[0] + (x + 0.5f) * ground.cs,
                                    ground.bmin[1] + ground.spans[span].y * ground.ch + height,
                                    ground.bmin[2] + (z + 0.5f) * ground.cs);
                // Cells that are already unwalkable stay so, which means that a volume can change
                // ground but not create it.
                if (ground.areas[span] != RC_NULL_AREA && Contains(box, point)) ground.areas[span] = area;
            }
        }
    }
}

// Copies Recast's flat arrays into structures, so Item must have exactly the layout of one group
// of numbers. The count is of items, and nothing is copied for 0, when the source may be null.
template <class Item, class Number> std::vector<Item> Gather(const Number* numbers, int count) {
    std::vector<Item> items(count);
    if (count > 0) std::memcpy(static_cast<void*>(items.data()), numbers, count * sizeof(Item));
    return items;
}

BakedPolygons Polygonise(rcContext& context, const rcConfig& config, rcCompactHeightfield& ground) {
    // The regions grow from the distance field, so it has to be built first.
    Require(rcBuildDistanceField(&context, ground) &&
                rcBuildRegions(&context, ground, 0, config.minRegionArea, kMergedRegionCells),
            "dividing into regions");
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    Require(rcBuildContours(&context, ground, kOutlineErrorInCells, kLongestEdgeInCells, *outlines,
                            RC_CONTOUR_TESS_WALL_EDGES | RC_CONTOUR_TESS_AREA_EDGES),
            "tracing outlines");
    const Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
    Require(rcBuildPolyMesh(&context, *outlines, BakedPolygons::kMostCorners, *mesh) &&
                mesh->npolys <= BakedPolygons::kMostPolygons,
            "making polygons");
    const Owned<rcPolyMeshDetail> relief(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    Require(rcBuildPolyMeshDetail(&context, *mesh, ground, kReliefSpacingInCells * config.cs, config.ch, *relief),
            "sampling heights");

    BakedPolygons baked;
    // Undoes the lift that Configure gave the grid, both for the polygons through `min` and for
    // the relief.
    const float lift = kGridLift * config.ch;
    baked.min = Vector3(mesh->bmin[0], mesh->bmin[1] - lift, mesh->bmin[2]);
    baked.max = Vector3(mesh->bmax[0], mesh->bmax[1], mesh->bmax[2]);
    baked.cellSize = config.cs;
    baked.cellHeight = config.ch;
    baked.vertices = Gather<std::array<uint16_t, 3>>(mesh->verts, mesh->nverts);
    // Recast stores each polygon as its corners followed by as many neighbours, which fits Polygon
    // because the mesh was built with kMostCorners.
    baked.polygons = Gather<BakedPolygons::Polygon>(mesh->polys, mesh->npolys);
    baked.areas = Gather<uint8_t>(mesh->areas, mesh->npolys);
    // Back from Recast's numbers to area indices. Forbidden cells were cleared before this point,
    // so kForbidden does not turn up here.
    for (uint8_t& area : baked.areas) --area;
    baked.reliefs = Gather<BakedPolygons::Relief>(relief->meshes, relief->nmeshes);
    baked.reliefVertices = Gather<Vector3>(relief->verts, relief->nverts);
    // Recast puts the relief one cell above the polygons.
    for (Vector3& vertex : baked.reliefVertices) vertex.y -= config.ch + lift;
    baked.reliefTriangles = Gather<std::array<uint8_t, 4>>(relief->tris, relief->ntris);
    return baked;
}

} // namespace

// Everything is checked before anything is stored, so a call that fails leaves the baker as it
// was.
void NavigationBaker::AddTriangles(std::span<const Vector3> corners, int area) {
    CheckArea(area);
    if (corners.size() % 3 != 0) Fail("{} corners do not make whole triangles", corners.size());
    for (const Vector3& corner : corners) {
        if (!corner.isFinite()) Fail("a triangle has a corner that is not finite");
    }
    m_Corners.insert(m_Corners.end(), corners.begin(), corners.end());
    // Only the new entries get this area. With 6 corners stored and 3 added, the list grows from 2
    // entries to 3.
    m_Areas.resize(m_Corners.size() / 3, area);
}

void NavigationBaker::AddShape(const CollisionShape& shape, int area) {
    std::vector<Vector3> corners;
    shape.AppendTriangles(corners);
    AddTriangles(corners, area);
    // The triangles are only a surface. The solid is kept too, so that Bake can clear ground found
    // inside the shape.
    if (shape.solid()) m_Solids.push_back(*shape.solid());
}

void NavigationBaker::AddVolume(const RoundedBox& volume, int area) {
    CheckArea(area);
    m_Volumes.push_back({volume, area});
}

void NavigationBaker::AddColliders(const SceneObject& root, int layerMask) {
    if (!root.activeSelf()) return;
    for (const Ref<Collider>& collider : root.GetComponentsInChildren<Collider>()) {
        const Ref<NavigationModifier> modifier = collider->GetComponentInParent<NavigationModifier>();
        // Whatever can move is left out, as the mesh would keep its shape after it has gone
        // elsewhere.
        const bool moves = collider.As<CharacterController>() || collider->attachedRigidBody();
        const CollisionShape* shape = collider->enabled() && !moves ? collider->shape() : nullptr;
        if (!shape || (modifier && modifier->ignore)) continue;
        if (!collider->isTrigger) {
            // The layer mask limits only the geometry. Trigger volumes below count whatever their
            // layer.
            if (Layers::Contains(layerMask, collider->layer())) AddShape(*shape, AreaOf(modifier));
        } else if (modifier && modifier->sceneObject() == collider->sceneObject()) {
            if (!shape->solid()) Fail("{}: a mesh has no inside to give an area to", collider->transform()->path());
            AddVolume(*shape->solid(), AreaOf(modifier));
        }
    }
}

BakedPolygons NavigationBaker::Bake(const NavigationSettings& settings) const {
    CheckSettings(settings);
    // Configure reads the first corner, so an empty baker has to stop here.
    if (m_Corners.empty()) Fail("there is no geometry to bake a navigation mesh from");
    rcContext context(false);
    const rcConfig config = Configure(settings, m_Corners);
    const Owned<rcCompactHeightfield> ground = FindGround(context, config, m_Corners, m_Areas);

    // A floor running through a solid looks like open ground to the grid. Testing half the agent's
    // height up, 1 unit for an agent of 2, clears it where the agent's middle would be inside.
    // This goes first, so that volumes cannot give such cells an area.
    for (const RoundedBox& solid : m_Solids) Mark(*ground, solid, settings.agentHeight / 2, RC_NULL_AREA);
    // Testing half a cell up includes ground level with the bottom of a volume. Where volumes
    // overlap, the one added last wins, even over a forbidden one, since kForbidden is not yet
    // cleared.
    for (const Volume& volume : m_Volumes) Mark(*ground, volume.box, config.ch / 2, ToRecastArea(volume.area));
    // Must come before the erosion, so that agents keep their radius away from forbidden ground as
    // they do from walls.
    std::replace(ground->areas, ground->areas + ground->spanCount, kForbidden, RC_NULL_AREA);
    Require(rcErodeWalkableArea(&context, config.walkableRadius, *ground), "keeping clear of edges");

    BakedPolygons baked = Polygonise(context, config, *ground);
    if (baked.polygons.empty()) Fail("no part of the geometry is walkable");
    baked.agentHeight = settings.agentHeight;
    baked.agentRadius = settings.agentRadius;
    baked.agentClimb = settings.agentClimb;
    return baked;
}

} // namespace Engine
