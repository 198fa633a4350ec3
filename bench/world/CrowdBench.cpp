#include "bench/support/Bench.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"
#include "tests/support/NamePlate.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/WorldFixture.h"

using namespace BigWorld;

namespace {

constexpr int kFramesPerRun = 50;
/// A round of the crowd's measure steps about this many entities, and the best of this many rounds counts.
constexpr int kEntityFramesPerRound = 1000;
constexpr int kRounds = 120;
/// Each size is measured this many times, by turns with the other, the crowd growing and shrinking between.
constexpr int kTurns = 5;
/// The crowd walks at most this many frames one way, and leaves the first few after it turns untimed.
constexpr int kFramesPerLeg = 150;
constexpr int kFramesToTurn = 5;

/// Players in view that follow the server's points, each with a running avatar and a head HUD.
constexpr std::string_view kCrowd = R"(
    Engine.Camera.main.transform.position = Vector3(0, 40, -40)
    Engine.Camera.main.transform:LookAt(Vector3(0, 10, 20))
    dressEveryone()
    local plates = 0
    Manager.onHUDCompleteEvent = function() plates = plates + 1 end

    local home = {}
    function gather(count)
        for index = Manager.entityMap.Count, count - 1 do
            local entity = spawn(Entity.playerType, index % 25 * 2 - 25, 10, index // 25 * 2)
            entity.moveSpeed, entity.hostCtrlAnim = 0.5, true
            home[entity.entityId] = index // 25 * 2
        end
        repeat coroutine.yield() until plates == count
        turn()
        seconds(3)
    end
    -- The newest leave, with their plates, which the scripts remove.
    function shrink(count)
        local ids = {}
        for id in pairs(Manager.entityMap) do ids[#ids + 1] = id end
        table.sort(ids)
        for index = count + 1, #ids do
            Manager.HUD_RemoveHeadHUDObject(0, ids[index])
            assert(Manager.DeleteEntity(ids[index]))
        end
        plates = count
    end
    -- Each entity heads back across the row where it started, so that the crowd stays in view however long it walks.
    function turn()
        for id, entity in pairs(Manager.entityMap) do
            local x, y, z = entity:GetPosition()
            local way = z < home[id] and 14 or -14
            entity:Move_SyncSrvNextPoint(x, z + way, y, x, z, y)
        end
    end
    function verify()
        for _, entity in pairs(Manager.entityMap) do
            assert(entity:IsVisible() and entity.moveing and entity:Anim_GetAnimator(0).currentState == "run")
        end
    end
)";

/// Without a window, as under --no-draw.
class Crowd : public Testing::WorldFixture {
public:
    Crowd() {
        XShader::isInitSuccessful = true;
        UseAssets(Testing::TestCharacter(Testing::NamePlate()));
        AddFloor();
        RunLua(Testing::kMakePlateCanvas);
        RunLua(kCrowd);
    }

    /// Seconds for a frame, once the crowd has grown or shrunk to that size: the best of many short rounds of the same
    /// length whatever the size. The machine's shared cache and memory are sometimes much slower for a while, for
    /// reasons of its own; a round that short finds the fast spells, and both sizes meet them alike. The crowd turns
    /// back now and then, between rounds, so that it keeps walking and stays in view.
    double Measure(int size) {
        if (GMEntityManager::entityMap()->Count() > size)
            RunLua(fmt::format("shrink({})", size));
        else
            Gather(size);
        const int frames = std::max(1, kEntityFramesPerRound / size);
        double best = std::numeric_limits<double>::infinity();
        for (int round = 0, walked = kFramesPerLeg; round < kRounds; ++round, walked += frames) {
            if (walked + frames > kFramesPerLeg) {
                RunLua("turn()");
                Step(kFramesToTurn);
                walked = 0;
            }
            best = std::min(best, Bench::CpuSeconds([&] { Step(frames); }, 1) / frames);
        }
        RunLua("verify()");
        return best;
    }

    void Gather(int size) { PlayLua(fmt::format("gather({})", size), 600); }

private:
    void TestBody() override {}
};

void StepEntities() {
    for (const auto& [id, entity] : *GMEntityManager::entityMap()) entity->Update(Engine::Time::deltaTime());
}

/// The frames that `make cache-counts` has the cache simulator count, by this name.
[[gnu::noinline]] void SteadyCrowdFrames(Crowd& crowd) {
    crowd.Step(kFramesPerRun);
}

} // namespace

BENCH(EntitiesInView) {
    Crowd crowd;
    // A slow spell of the machine's that outlasts one measure meets only one of the turns.
    double few = std::numeric_limits<double>::infinity(), many = few;
    for (int turn = 0; turn < kTurns; ++turn) {
        few = std::min(few, crowd.Measure(50));
        many = std::min(many, crowd.Measure(500));
    }
    Bench::Compare("one entity in view among 500, against one among 50", many / 500 * 1e6, few / 50 * 1e6, "us", 1.1);
    Bench::Report("a frame with 500 entities in view", many * 1e3, "ms", 6);
    Bench::Report("allocations in a step of 500 entities", double(Bench::Allocations(StepEntities)), "", 0);
    Bench::Report("allocations in a whole steady frame", double(Bench::Allocations([&] { crowd.Step(); })), "", 0);
}

/// Also run under the cache simulator, whose counts do not depend on the machine's load.
BENCH(SteadyCrowd) {
    Crowd crowd;
    crowd.Gather(500);
    crowd.Step(kFramesPerRun);
    const int64_t allocations = Bench::Allocations([&] { SteadyCrowdFrames(crowd); });
    crowd.RunLua("verify()");
    Bench::Report(fmt::format("allocations in {} steady frames of 500 entities", kFramesPerRun), double(allocations),
                  "", 0);
}
