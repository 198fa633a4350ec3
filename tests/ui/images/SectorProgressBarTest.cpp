/*
 * Checks a component that draws a flat circular sector, and the creator that builds its mesh.
 * Property changes are picked up on a later frame, so the component test waits before looking at
 * the mesh. The creator is also called directly, to check the order of points, the triangles and
 * the texture coordinates. A sector has one centre vertex plus one more arc point than it has
 * segments.
 */
#include "ui/images/SectorProgressBar.h"
#include "engine/render/Mesh.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using Sectors = InterfaceFixture;

TEST_F(Sectors, AMeshIsRebuiltOnlyForChangesBeyondThePrecision) {
    PlayLua(R"(
        local object = Engine.SceneObject("Sector")
        local filter = object:AddComponent(Engine.MeshFilter)
        local bar = object:AddComponent(Host.SectorProgressBar)
        wait()
        local first = filter.sharedMesh
        assert(first.vertexCount == 12)
        bar.angleDegree = 100.0005
        bar.startAngleDegree = 45.5
        bar.radius = 5.0009
        wait()
        assert(filter.sharedMesh == first)
        bar.angleDegree = 100.002
        wait(2)
        assert(filter.sharedMesh ~= first and not Host.IsAlive(first), "the replaced mesh is destroyed")
        local second = filter.sharedMesh
        bar.startAngleDegree = 46.6
        wait()
        assert(filter.sharedMesh ~= second)

        -- A negative count cannot be built, and becomes 0.
        for _, segments in ipairs({0, -3}) do
            bar.segments = segments
            wait()
            assert(filter.sharedMesh.vertexCount == 3 and bar.creator.segments == 0 and bar.segments == 0)
        end
        assert(not bar.creator:checkDiff(bar.radius, bar.startAngleDegree, bar.angleDegree, 0, 1000, 1000))
        bar.angleDegree, bar.segments = 360, 36
        wait()
        assert(filter.sharedMesh.vertexCount == 38))");
}

TEST_F(Sectors, TheArcRunsFromTheFarEdgeBackToTheStart) {
    // A full circle does not share its seam: points 1 and 37 are separate vertices in the same
    // place.
    const Ref<Mesh> full = New<SectorProgressBar::SectorMeshCreator>()->Create(2, 0, 360, 36);
    const std::vector<Vector3> points = full->vertices();
    EXPECT_TRUE(Vector3::Distance(points.at(1), points.at(37)) < 1e-4f) << "the last on top of the first";
    EXPECT_EQ(full->triangles().size(), 36 * 3);

    // The arc starts at 90 degrees, (0, 0, 1), and ends at the start angle 0, (1, 0, 0). Both
    // triangles fan out from the centre, vertex 0.
    const Ref<Mesh> quarter = New<SectorProgressBar::SectorMeshCreator>()->Create(1, 0, 90, 2);
    const std::vector<Vector3> arc = quarter->vertices();
    EXPECT_TRUE(Vector3::Distance(arc[1], {0, 0, 1}) < 1e-5f);
    EXPECT_TRUE(Vector3::Distance(arc[3], {1, 0, 0}) < 1e-5f);
    EXPECT_EQ(quarter->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The middle point is at 45 degrees. Dividing by the radius and mapping -1..1 to 0..1 gives
    // about 0.854 on both axes.
    EXPECT_TRUE(Vector2::Distance(quarter->uv()[2], {0.5f + 0.5f * 0.70710677f, 0.5f + 0.5f * 0.70710677f}) < 1e-5f);
}

} // namespace
