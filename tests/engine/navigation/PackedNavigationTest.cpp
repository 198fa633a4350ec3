/*
 * Packs a scene, a prefab and a navigation mesh recipe into archives and checks that the mesh
 * baked while packing serves the scene at run time. The recipe names the scene to bake and the
 * layers to take from it, and the scene in turn names the mesh its surface uses. One test loads
 * the scene, searches it and unloads it; the other packs faulty recipes and expects the packing
 * itself to fail.
 */
#include "engine/content/Archive.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/PackedContent.h"

namespace Engine {
namespace {

using PackedNavigation = Testing::EngineFixture;
using Testing::PackedContent;

// The box is centred on its object. Placed at height 10 by the scene, it reaches from 4 to 16, so
// its top is level with the Roof object.
constexpr const char* kHouse = R"({"layer": "Wall", "components": {"BoxCollider": {"size": [8, 12, 8]}}})";

// The Curtain names no layer and stands between the house and the eastern point, so it would bar
// the way if the recipe's layers did not leave it out. The link starts at its own object and leads
// one way up to Roof.
constexpr const char* kTown = R"({"objects": [
    {"name": "Navigation", "components": {"NavigationSurface": {"navigationMesh": "Town.navmesh"}}},
    {"name": "Square", "layer": "Floor", "position": [0, 10, 0], "scale": 4,
     "components": {"MeshCollider": {"sharedMesh": "builtin:Plane.mesh"}}},
    {"template": "House.prefab", "position": [0, 10, 0]},
    {"name": "Curtain", "position": [8, 10, 0], "components": {"BoxCollider": {"size": [1, 9, 50]}}},
    {"position": [15, 10, 0],
     "components": {"SphereCollider": {"radius": 3, "isTrigger": true}, "NavigationModifier": {"area": "Indoor"}}},
    {"name": "Roof", "position": [0, 16, 0]},
    {"position": [-10, 10, 10],
     "components": {"NavigationLink": {"startTransform": ".", "endTransform": "/Roof", "biDirectional": false}}}
]})";

// Each source sits in a folder of its own and ends up in an archive of its own, so the scene's
// references to the prefab and the mesh cross from one archive to another.
PackedContent::Sources TownWith(const std::string& recipe) {
    return {{"props/House.prefab", kHouse}, {"town/Town.scene", kTown}, {"paths/Town.navmesh", recipe}};
}

TEST_F(PackedNavigation, ASceneBringsTheMeshThatWasBakedFromIt) {
    const PackedContent content(TownWith(R"({"source": "Town.scene", "layers": ["Floor", "Wall"], "agentRadius": 1})"));
    // The scene needs the prefab and the mesh from these two, so both are open before it loads.
    const Ref<Archive> props = content.Open("props.asset"), paths = content.Open("paths.asset");
    const Ref<Archive> town = content.Open("town.asset");
    const Ref<SceneRequest> request = town->LoadSceneAsync("Town", SceneLoadMode::Single);
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));

    const Vector3 west(-15, 10, 0), east(15, 10, 0), roof(0, 16, 0);
    const Ref<NavigationPath> path = New<NavigationPath>();
    const auto find = [&](Vector3 from, Vector3 to) {
        // The comma makes the search run first and then gives the status it left in the path.
        return Navigation::CalculatePath(from, to, -1, *path), path->status();
    };
    ASSERT_EQ(find(west, east), NavigationPathStatus::Complete);
    // Corner 0 is the start, so corner 1 is the first bend, which must clear the side of the house
    // at z = 4 by the agent's radius, give or take the bake's precision.
    EXPECT_GT(std::abs(path->corners().at(1).z), 4.7f);
    EXPECT_EQ(find(west, roof), NavigationPathStatus::Complete);
    EXPECT_EQ(find(roof, west), NavigationPathStatus::Partial);

    NavigationHit place;
    ASSERT_TRUE(Navigation::SamplePosition(east, place, 1));
    EXPECT_EQ(place.mask, NavigationAreas::Bit(NavigationAreas::Find("Indoor")));
    RaycastHit ground;
    // The floor must also exist for physics, at the height where the mesh was baked.
    ASSERT_TRUE(Physics::Raycast(west + Vector3(0, 4, 0), Vector3::down(), ground));
    EXPECT_THAT(ground.point, IsNear(west, 1e-4f));

    Scenes::Unload(request->scene());
    Step(2);
    // The surface went away with its scene, so no mesh is left to search.
    EXPECT_EQ(find(west, east), NavigationPathStatus::Invalid);
}

TEST_F(PackedNavigation, AMistakeInTheRecipeIsReportedWithItsFile) {
    // Pairs a recipe with a text its error must contain. The last one is well formed, but the
    // house is on the Wall layer only, so asking for Floor leaves nothing to bake.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "source"},
        {R"({"source": "City.scene"})", "City.scene"},
        {R"({"source": "Town.scene", "layers": ["Flor"]})", "Flor"},
        {R"({"source": "Town.scene", "agentRadios": 1})", "agentRadios"},
        {R"({"source": "House.prefab", "layers": ["Floor"]})", "no geometry"},
    };
    for (const auto& [recipe, complaint] : cases) {
        const PackedContent::Sources sources = TownWith(recipe);
        // The constructor does the packing, so merely creating the content has to throw.
        EXPECT_THAT([&] { PackedContent content(sources); },
                    testing::ThrowsMessage<Error>(
                        testing::AllOf(testing::HasSubstr("Town.navmesh"), testing::HasSubstr(complaint))));
    }
}

} // namespace
} // namespace Engine
