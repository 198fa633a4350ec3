/*
 * Builds small levels out of box colliders, bakes them into a navigation mesh and checks the
 * paths, samples, edges and rays found on it. A test first adds its boxes, then calls Publish,
 * which bakes what stands in the level at that moment and hands the result to a surface; the
 * static searches of Navigation then work on that surface. Results of a path search land in one
 * shared path object, so they must be read before the next search. The last two tests leave the
 * surface out and drive the baker, the byte format and the graph directly.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationBaker.h"
#include "engine/navigation/NavigationGraph.h"
#include "engine/navigation/NavigationLink.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationModifier.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LuaFixture.h"

#include <random>
#include <ranges>

namespace Engine {
namespace {

using Status = NavigationPathStatus;

class Paths : public Testing::LuaFixture {
protected:
    // Parenting to the level matters: Bake collects colliders from that object down, so a box left
    // outside it would never reach the mesh.
    Ref<BoxCollider> AddBox(Vector3 position, Vector3 size, Vector3 eulerAngles = {}) {
        const Ref<BoxCollider> box = MakeBox(position, size, eulerAngles);
        box->transform()->SetParent(level->transform());
        return box;
    }
    /// Its top is at height 10.
    Ref<BoxCollider> AddFloor(float x, float width) { return AddBox({x, 9.5f, 0}, {width, 1, 40}); }

    void AddVolume(Vector3 position, Vector3 size, const std::string& area) {
        const Ref<BoxCollider> volume = AddBox(position, size);
        volume->isTrigger = true;
        volume->AddComponent<NavigationModifier>()->area = area;
    }

    BakedPolygons Bake(const NavigationSettings& settings = {}) const {
        NavigationBaker baker;
        baker.AddColliders(*level, -1);
        return baker.Bake(settings);
    }

    Ref<NavigationSurface> Publish() {
        const Ref<NavigationSurface> surface = Make<NavigationSurface>({});
        // The mesh goes through Encode and Decode on its way, so the searches below also prove
        // that the byte form loses nothing they need.
        surface->set_navigationMesh(New<NavigationMesh>(BakedPolygons::Decode(Bake().Encode())));
        return surface;
    }

    // Overwrites the shared path. A partial path still counts as found: CalculatePath must return
    // false for Invalid and for no other status.
    Status Find(Vector3 start, Vector3 end, const NavigationFilter& filter = NavigationFilter()) {
        const bool found = Navigation::CalculatePath(start, end, filter, *path);
        EXPECT_EQ(found, path->status() != Status::Invalid);
        return path->status();
    }

    // Gives how far the last path strays from the straight line z = 0 between west and east. The
    // path must have corners, as the maximum of an empty range is undefined; callers therefore
    // assert the status first.
    float Detour() const {
        return std::ranges::max(path->corners() | std::views::transform([](Vector3 c) { return std::abs(c.z); }));
    }

    const Ref<SceneObject> level = SceneObject::Create("Level");
    const Ref<NavigationPath> path = New<NavigationPath>();
    const Vector3 west{-15, 10, 0}, east{15, 10, 0};
};

TEST_F(Paths, GoRoundObstaclesAndIgnoreWhatIsNoScenery) {
    AddFloor(0, 40);
    // Covers x and z from -4 to 4 and stands on the floor, with its top at 16. The path keeps
    // about 0.75 away from its sides, hence the detour of 4 + 0.75 = 4.75 expected below.
    AddBox({0, 13, 0}, {8, 6, 8});
    // This wall and the next three each span the whole depth of the floor between west and east.
    // If the bake took in a single one, no complete path would be left.
    AddBox({-8, 11, 0}, {1, 2, 40})->AddComponent<RigidBody>();
    AddBox({-9, 11, 0}, {1, 2, 40})->AddComponent<NavigationModifier>()->ignore = true;
    AddBox({8, 11, 0}, {1, 2, 40})->isTrigger = true;
    AddBox({9, 11, 0}, {1, 2, 40})->set_enabled(false);
    const Ref<NavigationSurface> surface = Publish();

    // Starts one unit above the floor; the first corner must still lie on the ground at west.
    ASSERT_EQ(Find(west + Vector3(0, 1, 0), east), Status::Complete);
    EXPECT_THAT(path->corners().front(), IsNear(west, 1e-3f));
    EXPECT_THAT(path->corners().back(), IsNear(east, 1e-3f));
    EXPECT_NEAR(Detour(), 4.75f, 0.3f);
    EXPECT_EQ(Find(west, west), Status::Complete);

    // The top of the box is walkable but cut off from the floor, so the path only comes as near as
    // it can. A point that finds no mesh near it makes the path invalid instead.
    EXPECT_EQ(Find(west, {0, 16, 0}), Status::Partial);
    EXPECT_EQ(Find(west, {0, 10, 0}), Status::Invalid) << "the inside of a solid";
    // The floor ends at x = -20, so this start lies 2 units beyond it.
    EXPECT_EQ(Find({-22, 10, 0}, east), Status::Invalid);
    EXPECT_EQ(Find(west, {NAN, 0, 0}), Status::Invalid);
    EXPECT_TRUE(path->corners().empty());
    surface->set_enabled(false);
    EXPECT_EQ(Find(west, east), Status::Invalid);
}

TEST_F(Paths, PreferTheCheaperAreaAndKeepToTheMask) {
    AddFloor(0, 40);
    // Covers x from -8 to 8 and z from -5 to 5. Going straight through takes 30 units and going
    // round about 33, so a slightly higher cost inside is enough to send the path round.
    AddVolume({0, 10, 0}, {16, 2, 10}, "WalkableLow");
    Publish();
    const int low = NavigationAreas::Find("WalkableLow");

    NavigationFilter filter;
    ASSERT_EQ(Find(west, east, filter), Status::Complete);
    EXPECT_GT(Detour(), 4.5f);
    filter.SetAreaCost(low, 0.1f);
    ASSERT_EQ(Find(west, east, filter), Status::Complete);
    EXPECT_LT(Detour(), 0.1f);
    // The low cost of 0.1 is still set, so it is the mask alone that forces the path round again.
    filter.areaMask = ~NavigationAreas::Bit(low);
    ASSERT_EQ(Find(west, east, filter), Status::Complete);
    EXPECT_GT(Detour(), 4.5f);
    EXPECT_THROW(filter.SetAreaCost(low, 0), Error);
}

TEST_F(Paths, ClimbRampsButNotSteepOnesNorForbiddenGround) {
    AddFloor(0, 40);
    // Tilted by 30 degrees, the upper face at x = 4 lies at 10 + 4 * tan 30 + 0.1 / cos 30, about
    // 12.42, which is the height expected of the last corner.
    AddBox({0, 10, -10}, {12, 0.2f, 6}, {0, 0, 30});
    AddBox({0, 10, 10}, {8, 0.2f, 6}, {0, 0, 55});
    // Its top is flush with the floor, so both claim the same ground and the forbidden area has to
    // win.
    AddBox({-12, 9.5f, 0}, {6, 1, 6})->AddComponent<NavigationModifier>()->area = "NotWalkable";
    Publish();
    ASSERT_EQ(Find({-5, 10, -10}, {4, 12.4f, -10}), Status::Complete);
    EXPECT_THAT(path->corners().back(), IsAt(4, 12.42f, -10, 0.25f));
    NavigationHit hit;
    // At x = 1.5 the face of the 55 degree ramp is at about 12.3, well within the reach of 1,
    // while the floor is 2.2 below. The miss thus comes from the slope and not from the distance.
    EXPECT_FALSE(Navigation::SamplePosition({1.5f, 12.2f, 10}, hit, 1));
    // The forbidden square reaches 3 units from its centre, so a reach of 2 finds no other ground.
    EXPECT_FALSE(Navigation::SamplePosition({-12, 10, 0}, hit, 2));
}

TEST_F(Paths, TakeOneWayLinksMadeAtRunTime) {
    // The two floors end at x = -10 and x = 10. Without a link, the path from the west stops about
    // 0.75 before the gap, at -10.75.
    AddFloor(-60, 100);
    AddFloor(60, 100);
    Publish();
    ASSERT_EQ(Find(west, east), Status::Partial);
    EXPECT_THAT(path->corners().back(), IsAt(-10.75f, 10, 0, 0.3f));

    const Ref<NavigationLink> link = Make<NavigationLink>({-12, 11, 5});
    const Ref<Transform> landing = SceneObject::Create()->transform();
    link->set_startTransform(link->transform());
    link->set_endTransform(landing);
    link->set_biDirectional(false);
    EXPECT_EQ(Find(west, east), Status::Partial) << "the link ends in the air";

    // Now the end stands on the eastern floor. The link's start hangs one unit above the ground,
    // yet the path corner expected for it is at height 10.
    landing->set_position({90, 10, 5});
    link->UpdatePositions();
    ASSERT_EQ(Find(west, east), Status::Complete);
    EXPECT_THAT(path->corners(), testing::IsSupersetOf({IsAt(-12, 10, 5), IsAt(90, 10, 5)}));
    EXPECT_EQ(Find(east, west), Status::Partial);
    link->set_biDirectional(true);
    EXPECT_EQ(Find(east, west), Status::Complete);

    link->set_area(NavigationAreas::Find("Jump"));
    // Both floors are in the permitted area, but the link is now a Jump, which the mask leaves
    // out, so the gap is open again.
    EXPECT_EQ(Find(west, east, NavigationFilter(NavigationAreas::Bit(NavigationAreas::kWalkable))), Status::Partial);
    link->DestroyImmediate();
    EXPECT_EQ(Find(west, east), Status::Partial);
}

TEST_F(Paths, SamplesEdgesAndRaysKnowTheirAreas) {
    NavigationHit hit;
    // With no mesh published yet, a ray reports no hit.
    EXPECT_FALSE(Navigation::Raycast(west, east, hit));
    AddFloor(0, 40);
    // Covers x from 20 to 30 and so joins the first floor at x = 20 without a gap.
    AddFloor(25, 10)->AddComponent<NavigationModifier>()->area = "Water";
    Publish();
    const int water = NavigationAreas::Bit(NavigationAreas::Find("Water"));

    ASSERT_TRUE(Navigation::SamplePosition({25, 13, 0}, hit, 5));
    EXPECT_THAT(hit.position, IsAt(25, 10, 0));
    EXPECT_EQ(hit.mask, water);
    // The point is 4 above the floor and about 3.75 beyond the mesh's edge at 29.25. Together that
    // is about 5.5, more than the reach of 5, though neither part is.
    EXPECT_FALSE(Navigation::SamplePosition({33, 14, 0}, hit, 5));
    // Only water may answer, and it begins at x = 20, which is 35 away from west.
    ASSERT_TRUE(Navigation::SamplePosition(west, hit, INFINITY, water));
    EXPECT_NEAR(hit.distance, 35, 0.3f);

    ASSERT_TRUE(Navigation::FindClosestEdge(west, hit));
    EXPECT_THAT(hit.position, IsAt(-19.25f, 10, 0, 0.3f));
    EXPECT_THAT(hit.normal, IsAt(1, 0, 0));
    EXPECT_FALSE(Navigation::FindClosestEdge({-22, 10, 0}, hit));

    // The target lies 10 below the floor, yet the ray follows the ground and ends at height 10.
    // False means that nothing stopped it.
    EXPECT_FALSE(Navigation::Raycast(west, {25, 0, 0}, hit));
    EXPECT_THAT(hit.position, IsAt(25, 10, 0));
    // Without water in the mask, the border at x = 20 acts as a wall whose normal points back
    // along the ray.
    EXPECT_TRUE(Navigation::Raycast(west, {25, 0, 0}, hit, ~water));
    EXPECT_THAT(hit.position, IsAt(20, 10, 0, 0.3f));
    EXPECT_THAT(hit.normal, IsAt(-1, 0, 0));
    // A ray that starts off the mesh is blocked at once, with distance 0.
    EXPECT_TRUE(Navigation::Raycast({-30, 10, 0}, west, hit));
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(Paths, AreAskedForFromLua) {
    AddFloor(0, 40);
    AddVolume({0, 10, 0}, {16, 2, 10}, "Water");
    Publish();
    // A plain mask of -1 may stand in for the filter. The straight path has two corners until
    // water costs 10, when the way round becomes cheaper. SamplePosition returns its hit as a
    // second value here.
    RunLua(R"(
        local Engine = Host.Engine
        local west, east = Engine.Vector3(-15, 10, 0), Engine.Vector3(15, 10, 0)
        local path, filter = Engine.NavigationPath(), Engine.NavigationFilter()
        assert(Engine.Navigation.CalculatePath(west, east, -1, path) and #path.corners == 2 and path.corners[1] == west)
        filter:SetAreaCost(Engine.NavigationAreas.Find("Water"), 10)
        assert(Engine.Navigation.CalculatePath(west, east, filter, path) and #path.corners > 2)
        assert(path.status == Engine.NavigationPathStatus.Complete)
        local found, hit = Engine.Navigation.SamplePosition(Engine.Vector3(0, 12, 0), 5)
        assert(found and hit.mask == 1 << Engine.NavigationAreas.Find("Water"))
    )");
}

TEST_F(Paths, BakingTakesPlainTrianglesAndSaysWhatIsWrong) {
    // Gives the message of the error that baking throws, or an empty text if it succeeds.
    const auto failureOf = [](const std::vector<Vector3>& corners, NavigationSettings settings = {}) -> std::string {
        try {
            NavigationBaker baker;
            baker.AddTriangles(corners, NavigationAreas::kWalkable);
            baker.Bake(settings);
            return "";
        } catch (const Error& failure) {
            return failure.what();
        }
    };
    using testing::HasSubstr;
    // The order of the corners decides which way a triangle faces: this one faces up, the same
    // corners with the last two swapped face down, and the third triangle stands upright as a
    // wall.
    EXPECT_EQ(failureOf({{0, 0, 0}, {0, 0, 9}, {9, 0, 0}}), "");
    EXPECT_THAT(failureOf({}), HasSubstr("no geometry"));
    EXPECT_THAT(failureOf({{0, 0, 0}, {9, 0, 0}, {0, 0, 9}}), HasSubstr("no part of the geometry is walkable"));
    EXPECT_THAT(failureOf({{0, 0, 0}, {0, 9, 0}, {9, 0, 0}}), HasSubstr("no part of the geometry is walkable"));
    EXPECT_THAT(failureOf({{0, 0, 0}, {0, 0, 1e5}, {1e5, 0, 0}}), HasSubstr("too large"));
    EXPECT_THAT(failureOf({{0, 0, 0}, {0, 0, 9}, {9, 0, 0}}, {.cellSize = 0}), HasSubstr("cellSize"));
}

TEST_F(Paths, DamagedBytesAreRefusedOrSafeToSearch) {
    AddFloor(0, 40);
    AddBox({0, 10, 0}, {8, 0.2f, 8}, {0, 20, 20});
    const Bytes sound = Bake().Encode();
    // Baking the same level twice must give the same bytes.
    EXPECT_EQ(sound, Bake().Encode());
    EXPECT_THROW(BakedPolygons::Decode(ByteView(sound).first(sound.size() - 1)), Error);

    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 1500; ++round) {
        Bytes damaged = sound;
        // Changes one to four bytes. Shifts above 24 leave fewer than 8 random bits, for example 0
        // to 15 at 28, so small values come up often as well.
        for (int i = 0; i <= round % 4; ++i) damaged[random() % damaged.size()] = uint8_t(random() >> round % 32);
        try {
            NavigationGraph graph(std::make_shared<BakedPolygons>(BakedPolygons::Decode(damaged)));
            graph.SetLinks(std::array{NavigationGraph::Link{west, {9, 10, 9}, 0, true}});
            std::vector<Vector3> corners;
            // The results are dropped on purpose: damaged data may give odd answers, but the
            // searches must return or throw an error that names the navigation mesh.
            graph.FindPath(west, east, NavigationFilter(), corners);
            graph.Raycast(east, west, -1);
            graph.FindClosestEdge(east, -1);
            graph.FindNearest({50, 0, 0}, {99, 99, 99}, -1);
        } catch (const Error& failure) {
            EXPECT_THAT(failure.what(), testing::HasSubstr("navigation mesh"));
        }
    }
}

} // namespace
} // namespace Engine
