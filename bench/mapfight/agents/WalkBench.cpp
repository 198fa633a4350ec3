/*
 * Times the frame of a crowd walking round squares twice over: first with a bare component that
 * moves its own transform, then with fighters whose move agents get the same points through Lua.
 * The plain run sits in a block of its own, so its fixture is destroyed before the fight's is
 * made. Both runs warm up and divide by the same frame count, and the fighters are then stepped
 * once more to count allocations.
 */
#include "bench/support/Bench.h"
#include "engine/base/Math.h"
#include "engine/scene/Time.h"
#include "scene/SceneUtil.h"
#include "tests/mapfight/MapFightFixture.h"

namespace {

constexpr int kWalkers = 1000;
constexpr int kFramesPerRun = 50;
/// Round a square of 20 units a side, so that a walker turns a quarter at each corner.
constexpr int kLegs = 60;
constexpr float kSide = 20;
// Sixty legs of 20 units at 7 units a second last about 171 seconds of game time; a walker past
// its last point costs next to nothing, so the measured frames must fall inside that.
constexpr float kSpeed = 7;

/// The same walk without the fight: a component that moves its transform along the points, on the floor.
class PlainWalker : public Engine::Behaviour {
public:
    std::vector<Engine::Vector3> points;

private:
    void OnUpdate() override {
        if (m_Next >= points.size()) return;
        const Engine::Vector3 here = transform()->position();
        // Height is left out of both ends, since the points lie at 1 and the walker at the floor's
        // height; with it, the equality below might never hold.
        const Engine::Vector3 current{here.x, 0, here.z};
        const Engine::Vector3 target{points[m_Next].x, 0, points[m_Next].z};
        const float move = kSpeed * Engine::Time::deltaTime();
        Engine::Vector3 next = current + (target - current).normalized() * move;
        // A step longer than the way left lands exactly on the point, which is what lets the exact
        // comparison below succeed; the unused rest of the step is dropped.
        if (move > Engine::Vector3::Distance(current, target)) next = target;
        next.y = RUdar::Scene::SceneUtil::GetTerrainHeight(next.x, next.z, true);
        transform()->set_position(next);
        if (Engine::Vector3{next.x, 0, next.z} == target) ++m_Next;
    }

    size_t m_Next = 0;
};

class Walkers : public Testing::MapFightFixture {
public:
    Walkers() { AddFloor(); }

    std::vector<Engine::Vector3> Legs(float x, float z) const {
        std::vector<Engine::Vector3> points;
        for (int leg = 0; leg < kLegs; ++leg) {
            const int corner = leg % 4;
            points.push_back(
                {x + (corner == 0 || corner == 1 ? kSide : 0), 1, z + (corner == 1 || corner == 2 ? kSide : 0)});
        }
        return points;
    }

    double FrameSeconds() {
        Step(5);
        return Bench::CpuSeconds([this] { Step(kFramesPerRun); }) / kFramesPerRun;
    }

private:
    void TestBody() override {}
};

} // namespace

BENCH(FightersWalkingPathPoints) {
    double plain = 0;
    {
        Walkers walkers;
        // Under a parent of their own, as the fighters are.
        const Ref<Engine::Transform> parent = Engine::SceneObject::Create("Walkers")->transform();
        for (int i = 0; i < kWalkers; ++i) {
            // Forty to a row: walker 41 starts at x = -114, z = -37. The script below repeats this
            // formula and must change with it.
            const float x = float(i % 40) * 6 - 120, z = float(i / 40) * 3 - 40;
            const Ref<Engine::SceneObject> object = Engine::SceneObject::Create("walker");
            object->transform()->set_parent(parent);
            object->transform()->set_position({x, 1, z});
            object->AddComponent<PlainWalker>()->points = walkers.Legs(x, z);
        }
        plain = walkers.FrameSeconds();
    }
    Walkers walkers;
    walkers.RunLua(fmt::format(R"(
        for i = 0, {0} - 1 do
            local x, z = i % 40 * 6 - 120, i // 40 * 3 - 40
            local e = entity(3)
            e:SetPosition(x, 1, z, false)
            local agent = e.moveAgent
            agent.MoveSpeed = {2}
            local legs = {{}}
            for leg = 0, {1} - 1 do
                local corner = leg % 4
                local dx = (corner == 0 or corner == 1) and {3} or 0
                local dz = (corner == 1 or corner == 2) and {3} or 0
                legs[#legs + 1] = Vector3(x + dx, 1, z + dz)
            end
            agent:PathPointMove(legs)
        end)",
                               kWalkers, kLegs, kSpeed, kSide));
    const double fight = walkers.FrameSeconds();
    Bench::Compare("a frame of 1,000 fighters walking path points, against 1,000 plain walkers", fight * 1e3,
                   plain * 1e3, "ms", 1.5);
    Bench::Report("allocations in a steady frame of 1,000 fighters",
                  double(Bench::Allocations([&] { walkers.Step(); })), "", 0);
}
