/*
 * Casts rays, spheres and boxes at colliders and checks what is hit, where, and at what distance.
 * Most rays go through Down, which starts far above the scene and shows a miss as a hit without a
 * collider. No test steps the engine between a change and the next cast, so moves, resizing, layer
 * changes and destruction have to be seen at once.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine {
namespace {

using Casts = Testing::EngineFixture;

RaycastHit Down(float x, float z, int mask = Physics::kDefaultLayers) {
    RaycastHit hit;
    Physics::Raycast({x, 1004, z}, Vector3::down(), hit, Physics::kUnlimited, mask);
    return hit;
}

TEST_F(Casts, RaysMeetEveryShapeWhereItsTransformPutsIt) {
    const Ref<Collider> box = MakeBox({0, 9.5f, 0}, {500, 1, 8}), ramp = MakeBox({0, 0, 20}, {4, 2, 4}, {0, 0, 45});
    const Ref<Collider> sphere = Make<SphereCollider>({0, 1, 30}),
                        capsule = Make<CapsuleCollider>({0, 0, 40}, {0, 0, 90});
    const Ref<Collider> sheet = MakeSheet({0, 3, 60});
    // The sphere takes the largest scale without its sign: 0.5 * 10 gives a radius of 5, so (3, 5,
    // 30) lies 3 across and 4 up from its centre. The sheet is mirrored by -4 but must still face
    // up.
    sphere->transform()->set_localScale({1, -10, 2});
    sheet->transform()->set_localScale({-4, 2, 1});

    const struct {
        Ref<Collider> collider;
        Vector3 point, normal;
    } cases[] = {
        {box, {249, 10, 3}, {0, 1, 0}},        {ramp, {0, 1.41421f, 20}, {-0.70711f, 0.70711f, 0}},
        {sphere, {3, 5, 30}, {0.6f, 0.8f, 0}}, {capsule, {0.4f, 0.4f, 40.3f}, {0, 0.8f, 0.6f}},
        {sheet, {16, 3, 62}, {0, 1, 0}},
    };
    for (const auto& [collider, point, normal] : cases) {
        const RaycastHit hit = Down(point.x, point.z);
        EXPECT_EQ(hit.collider, collider);
        EXPECT_THAT(hit.point, IsNear(point, 1e-4f));
        EXPECT_THAT(hit.normal, IsNear(normal, 1e-4f));
        EXPECT_NEAR(hit.distance, 1004 - point.y, 1e-3f);
    }
    // Just beyond the radius of 5.
    EXPECT_FALSE(Down(5.01f, 30).collider);
    EXPECT_THAT(sheet->bounds().size(), IsAt(40, 0, 10));
    // A scale of zero flattens a sheet that is flat already, so it can still be hit.
    sheet->transform()->set_localScale({1, 0, 1});
    EXPECT_EQ(Down(0, 60).collider, sheet);
}

TEST_F(Casts, RaysPassThroughBackFacesAndSolidsAroundTheirOrigin) {
    MakeSheet({0, 5, 0});
    MakeBox({}, {2, 2, 2});
    Make<SphereCollider>({});
    const Ref<Collider> roof = MakeBox({0, 10, 0}, {2, 2, 2});
    RaycastHit hit;
    // The direction's length of 30 does not count: the limit of 9 is in units and just reaches the
    // roof's lower face. The sheet is met from behind, and the ray starts inside the box and the
    // sphere, so none of these stop it.
    EXPECT_TRUE(Physics::Raycast({}, {0, 30, 0}, hit, 9));
    EXPECT_EQ(hit.collider, roof);

    EXPECT_FALSE(Physics::Raycast({}, {0, 30, 0}, hit, 8.99f));
    // A miss also clears the hit left over from the call before.
    EXPECT_FALSE(hit.collider);
    // A direction of zero and values that are not numbers count as a miss, not as an error.
    EXPECT_FALSE(Physics::Raycast({0, 7, 0}, {}, hit));
    EXPECT_FALSE(Physics::Raycast({0, NAN, 0}, Vector3::up(), hit));
    EXPECT_FALSE(Physics::SphereCast({0, 7, 0}, 1, {NAN, 1, 0}, hit));
}

TEST_F(Casts, SeeEveryChangeWithinTheFrame) {
    const Ref<SceneObject> parent = SceneObject::Create();
    const Ref<BoxCollider> box = MakeBox({}, {1, 1, 1});
    box->transform()->SetParent(parent->transform());
    // Only the parent moves, so the child's collider has to follow it.
    for (float x : {0, 10, 20}) {
        parent->transform()->set_position({x, 0, 0});
        EXPECT_EQ(Down(x, 0).collider, box);
    }
    box->set_size({8, 4, 1});
    // At x = 20 the new size spans 16 to 24 and rises to 2, so 23 is hit only if it is in use.
    EXPECT_EQ(Down(23, 0).point.y, 2);

    box->sceneObject()->set_layer(Layers::Find("IgnoreRaycast"));
    EXPECT_FALSE(Down(20, 0).collider);
    box->sceneObject()->set_layer(9);
    EXPECT_TRUE(Down(20, 0, Layers::Bit(9)).collider);
    EXPECT_FALSE(Down(20, 0, Layers::Bit(8)).collider);

    box->isTrigger = true;
    EXPECT_TRUE(Down(20, 0).collider);
    Physics::set_castsHitTriggers(false);
    EXPECT_FALSE(Down(20, 0).collider);
    // The setting belongs to Physics as a whole, so it is put back for the casts that follow.
    Physics::set_castsHitTriggers(true);

    box->set_enabled(false);
    EXPECT_FALSE(Down(20, 0).collider);
    // The move comes while the box is disabled, and enabling it has to use the new place.
    parent->transform()->set_position({30, 0, 0});
    box->set_enabled(true);
    EXPECT_TRUE(Down(30, 0).collider);

    EXPECT_THROW(box->set_size({NAN, 1, 1}), Error);
    // Moved and destroyed with no cast in between, so the pending move must not bring the collider
    // back.
    parent->transform()->set_position({40, 0, 0});
    parent->DestroyImmediate();
    EXPECT_FALSE(Down(40, 0).collider);
}

TEST_F(Casts, OnAFewLayersSeeEveryChangeAmongACrowdOnOthers) {
    // A cast on layers that hold few of the colliders searches those layers' own trees.
    constexpr int kCrowd = 8, kGround = 9;
    std::vector<Ref<BoxCollider>> crowd;
    for (int i = 0; i < 6; ++i) {
        crowd.push_back(MakeBox({float(i * 3), 5, 0}, {1, 1, 1}));
        crowd.back()->sceneObject()->set_layer(kCrowd);
    }
    const Ref<BoxCollider> ground = MakeBox({}, {40, 1, 40});
    ground->sceneObject()->set_layer(kGround);
    const Ref<MeshCollider> sheet = MakeSheet({-100, 0, 0});
    sheet->sceneObject()->set_layer(kGround);
    const auto groundUnder = [](float x, int layer) { return Down(x, 0, Layers::Bit(layer)).collider; };

    EXPECT_EQ(groundUnder(-100, kGround), sheet);
    // A collider without a mesh stays in the scene but cannot be hit.
    sheet->set_sharedMesh(nullptr);
    EXPECT_FALSE(groundUnder(-100, kGround));
    EXPECT_EQ(groundUnder(3, kGround), ground);
    EXPECT_EQ(groundUnder(3, kCrowd), crowd[1]);
    // With both layers in the mask the higher box, at y = 5, comes before the ground.
    EXPECT_EQ(Down(3, 0).collider, crowd[1]);
    // The ground now spans 80 to 120: it is gone from x = 3 and found at 110.
    ground->transform()->set_position({100, 0, 0});
    EXPECT_FALSE(groundUnder(3, kGround));
    EXPECT_EQ(groundUnder(110, kGround), ground);

    // A change of layer has to take the box out of one layer's answers and into the other's.
    crowd[2]->sceneObject()->set_layer(kGround);
    EXPECT_EQ(groundUnder(6, kGround), crowd[2]);
    EXPECT_FALSE(groundUnder(6, kCrowd));
    crowd[2]->set_enabled(false);
    EXPECT_FALSE(groundUnder(6, kGround));
    crowd[2]->set_enabled(true);
    EXPECT_EQ(groundUnder(6, kGround), crowd[2]);
    crowd[2]->sceneObject()->DestroyImmediate();
    EXPECT_FALSE(groundUnder(6, kGround));
    EXPECT_EQ(groundUnder(110, kGround), ground);

    // Once most of them are on the ground's layer, the tree of all is searched, with the same answers.
    for (const Ref<BoxCollider>& box : crowd)
        if (box) box->sceneObject()->set_layer(kGround);
    EXPECT_EQ(groundUnder(9, kGround), crowd[3]);
    EXPECT_EQ(groundUnder(110, kGround), ground);
    EXPECT_FALSE(groundUnder(9, kCrowd));
    crowd[3]->sceneObject()->set_layer(kCrowd);
    EXPECT_EQ(groundUnder(9, kCrowd), crowd[3]);
    // At x = 0 only the first box is left on this layer, and it is to be reported once.
    EXPECT_EQ(Physics::RaycastAll({{0, 1004, 0}, Vector3::down()}, Physics::kUnlimited, Layers::Bit(kGround)).size(),
              1u);
}

TEST_F(Casts, AMeshColliderOutlivesItsMeshAndTakesAChangedOneWhenSetAgain) {
    const Ref<MeshCollider> sheet = MakeSheet({});
    const Ref<Mesh> mesh = sheet->sharedMesh();
    EXPECT_TRUE(Down(4, 4).collider);
    // Leaves one triangle at the corner (-5, -5), so (4, 4) becomes empty once the mesh is set
    // again.
    mesh->set_triangles({0, 11, 1});
    sheet->set_sharedMesh(mesh);
    EXPECT_FALSE(Down(4, 4).collider);
    mesh->DestroyImmediate();
    sheet->transform()->set_position({5, 0, 5});
    // The move puts that triangle at (0, 0), (0, 1) and (1, 0). The collider still has its shape
    // although the mesh is destroyed.
    EXPECT_TRUE(Down(0.2f, 0.2f).collider);
    sheet->set_sharedMesh(nullptr);
    EXPECT_FALSE(Down(0.2f, 0.2f).collider);
}

TEST_F(Casts, SpheresAndBoxesCatchEdgesThatRaysMiss) {
    for (const Ref<Collider>& ground :
         {Ref<Collider>(MakeSheet({})), Ref<Collider>(MakeBox({0, -1, 100}, {10, 2, 10}))}) {
        const float z = ground->transform()->position().z;
        RaycastHit hit;
        // The sphere's centre is 0.6 past the edge at x = 5, so it touches when it is 0.8 above:
        // the distance is 1000 - 0.8, and the normal points from the edge to the centre.
        ASSERT_TRUE(Physics::SphereCast({5.6f, 1000, z}, 1, Vector3::down(), hit));
        EXPECT_THAT(hit.point, IsAt(5, 0, z));
        EXPECT_THAT(hit.normal, IsAt(0.6f, 0.8f, 0));
        EXPECT_NEAR(hit.distance, 999.2f, 1e-3f);
        EXPECT_FALSE(Physics::SphereCast({6.01f, 1000, z}, 1, Vector3::down(), hit));

        // The box's size is given as half extents: it reaches from 4.9 and lands on the edge with
        // its lower face, 1 below its centre.
        ASSERT_TRUE(Physics::BoxCast({5.9f, 1000, z}, {1, 1, 1}, Vector3::down(), hit));
        EXPECT_NEAR(hit.distance, 999, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_THAT(hit.normal, IsAt(0, 1, 0));
        EXPECT_FALSE(Physics::BoxCast({6.2f, 9, z}, {1, 1, 1}, Vector3::down(), hit));
        // Unturned, the box ends at 5.2 and misses. Turned by 45 degrees, its corner reaches 1.414
        // to the side, to 4.79.
        EXPECT_TRUE(Physics::BoxCast({6.2f, 9, z}, {1, 1, 1}, Vector3::down(), hit, Quaternion::Euler(0, 45, 0)));
    }
}

TEST_F(Casts, ManyHitsAreCutToTheArrayAndAnInitialOverlapHasDistanceZero) {
    for (float z : {1, 4, 8, 12}) MakeBox({0, 0, z}, {1, 1, 1});
    const Ray ray({}, Vector3::forward());
    std::array<RaycastHit, 3> hits;
    // Four boxes are on the ray, but the array's length limits the count to three.
    EXPECT_EQ(Physics::RaycastInto(hits, ray), 3);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 4u);
    // The swept box meets the first at the start, the others after 2.5, 6.5 and 10.5, so a limit
    // of 7 leaves three.
    EXPECT_EQ(Physics::BoxCastAll(ray, {1, 1, 1}, {}, 7).size(), 3u);

    hits = {};
    // Two hits fit the limit of 5, and the third entry is left as it was. The order of the hits is
    // not promised, so the distances are compared without it.
    EXPECT_EQ(Physics::SphereCastInto(hits, ray, 1, 5), 2);
    EXPECT_THAT((std::vector{hits[0].distance, hits[1].distance}),
                testing::UnorderedElementsAre(0, testing::FloatNear(2.5f, 1e-4f)));
    EXPECT_FALSE(hits[2].collider);
}

} // namespace
} // namespace Engine
