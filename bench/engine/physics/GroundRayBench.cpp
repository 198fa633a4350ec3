/*
 * Times a capsule's move followed by a downward ray for the ground, through the engine's physics
 * and through Bullet alone, over the same hilly mesh. Hills supplies the triangles, WalkerAt the
 * places, and Walk drives either world by the two calls both offer, Move and GroundUnder. The mean
 * heights must agree before anything is timed, so both sides are known to answer the same
 * question. The rays ask for the ground's layer alone; the capsules only crowd the scene.
 */
#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"

#include <btBulletCollisionCommon.h>

#include <deque>

namespace Engine {
namespace {

constexpr int kCellsPerSide = 224; // 100,352 triangles
constexpr int kWalkers = 500;
constexpr int kFrames = 40;
constexpr int kFloorLayer = 8;
constexpr float kRayLength = 1000;

// Stays between 7 and 13, well within a ray's length of any walker.
float HeightAt(float x, float z) {
    return 10 + 3 * std::sin(x / 9) * std::cos(z / 7);
}

// Walkers stand in 25 columns 8 apart and 20 rows 10 apart, each circling its own point at a
// radius of 5. Walker 27 circles x 26, z 20. That keeps x within 5 to 207 and z within 5 to 205,
// inside the mesh's 0 to 224, so there is ground below every place.
Vector3 WalkerAt(int walker, int frame) {
    const float turn = float(walker + frame * 0.02);
    const float x = float(10 + walker % 25 * 8) + 5 * std::cos(turn),
                z = float(10 + walker / 25 * 10) + 5 * std::sin(turn);
    return {x, HeightAt(x, z) + 1, z};
}

struct Hills {
    std::vector<Vector3> points;
    std::vector<int> indices;

    Hills() {
        constexpr int kSide = kCellsPerSide + 1;
        for (int i = 0; i < kSide * kSide; ++i) {
            const float x = float(i % kSide), z = float(i / kSide);
            points.emplace_back(x, HeightAt(x, z), z);
            // Points of the last row and column close cells but start none. Point 0 gives the
            // triangles 0, 225, 226 and 0, 226, 1, both wound the same way.
            if (x < kCellsPerSide && z < kCellsPerSide)
                indices.insert(indices.end(), {i, i + kSide, i + kSide + 1, i, i + kSide + 1, i + 1});
        }
    }
};

class ThroughEngine {
public:
    explicit ThroughEngine(const Hills& hills) {
        const Ref<Mesh> mesh = New<Mesh>();
        mesh->set_vertices(hills.points);
        mesh->set_triangles(hills.indices);
        const Ref<SceneObject> ground = SceneObject::Create();
        ground->set_layer(kFloorLayer);
        ground->AddComponent<MeshCollider>()->set_sharedMesh(mesh);
        for (int i = 0; i < kWalkers; ++i) {
            m_Walkers.push_back(SceneObject::Create()->AddComponent<CapsuleCollider>()->transform());
            Move(i, WalkerAt(i, 0));
        }
    }

    void Move(int walker, const Vector3& to) { m_Walkers[walker]->set_position(to); }

    float GroundUnder(const Vector3& origin) {
        RaycastHit hit;
        Physics::Raycast(origin, Vector3::down(), hit, kRayLength, Layers::Bit(kFloorLayer));
        return hit.point.y;
    }

private:
    std::vector<Ref<Transform>> m_Walkers;
};

class Directly {
public:
    explicit Directly(const Hills& hills) {
        const auto corner = [&](size_t i) { return ToBullet(hills.points[hills.indices[i]]); };
        for (size_t i = 0; i < hills.indices.size(); i += 3)
            m_Triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
        // The shape builds its tree from the triangles as it is made, so it waits in an optional
        // until they have all been added.
        m_Ground.setCollisionShape(&m_GroundShape.emplace(&m_Triangles, true));
        // The reference is spared the search for overlapping pairs, which rays do not need.
        m_Broadphase.m_deferedcollide = true;
        m_World.addCollisionObject(&m_Ground, Layers::Bit(kFloorLayer));
        for (int i = 0; i < kWalkers; ++i) {
            // The world keeps the address of each object, and a deque does not move its elements
            // as it grows at the end.
            btCollisionObject& walker = m_Walkers.emplace_back();
            walker.setCollisionShape(&m_Capsule);
            walker.getWorldTransform().setOrigin(ToBullet(WalkerAt(i, 0)));
            m_World.addCollisionObject(&walker, Layers::Bit(0));
        }
    }

    void Move(int walker, const Vector3& to) {
        m_Walkers[walker].getWorldTransform().setOrigin(ToBullet(to));
        // Writing the transform leaves the broadphase with the old box, and rays find their
        // candidates by box.
        m_World.updateSingleAabb(&m_Walkers[walker]);
    }

    float GroundUnder(const Vector3& origin) {
        const btVector3 from = ToBullet(origin), to = from - btVector3(0, kRayLength, 0);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        hit.m_collisionFilterMask = Layers::Bit(kFloorLayer);
        m_World.rayTest(from, to, hit);
        return hit.hasHit() ? float(hit.m_hitPointWorld.y()) : 0;
    }

private:
    static btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

    btTriangleMesh m_Triangles;
    std::optional<btBvhTriangleMeshShape> m_GroundShape;
    btCapsuleShape m_Capsule{0.5, 1};
    btCollisionObject m_Ground;
    std::deque<btCollisionObject> m_Walkers;
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher{&m_Configuration};
    btDbvtBroadphase m_Broadphase;
    // Declared last so that it is destroyed first: its destructor still reaches into the objects
    // and the broadphase.
    btCollisionWorld m_World{&m_Dispatcher, &m_Broadphase, &m_Configuration};
};

/// Each walker moves and then asks for its ground, as entities do. Gives the mean height found.
template <class World> double Walk(World& world, const std::vector<Vector3>& places) {
    double sum = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        world.Move(int(i % kWalkers), places[i]);
        // The extra 4 puts the ray's origin above the walker's own capsule.
        sum += world.GroundUnder(places[i] + Vector3(0, 4, 0));
    }
    return sum / double(places.size());
}

BENCH(GroundRay) {
    std::vector<Vector3> places;
    for (int i = 0; i < kFrames * kWalkers; ++i) places.push_back(WalkerAt(i % kWalkers, i / kWalkers));
    // A walk over all 20,000 places that takes 0.01 s comes to 500 ns for each.
    const double nanosecondsEach = 1e9 / double(places.size());
    {
        const Hills hills;
        ThroughEngine engine(hills);
        Directly bullet(hills);
        if (std::abs(Walk(engine, places) - Walk(bullet, places)) > 1e-4) Fail("the two disagree about the ground");

        Bench::Compare("a move and a ground ray among 500 capsules, against Bullet directly",
                       Bench::CpuSeconds([&] { Walk(engine, places); }) * nanosecondsEach,
                       Bench::CpuSeconds([&] { Walk(bullet, places); }) * nanosecondsEach, "ns", 1.5);
        Bench::Report("allocations of 20,000 ground rays", double(Bench::Allocations([&] { Walk(engine, places); })),
                      "", 0);
    }
    Frame::Shutdown();
}

} // namespace
} // namespace Engine
