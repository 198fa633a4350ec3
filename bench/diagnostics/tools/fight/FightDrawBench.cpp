/*
 * Compares a frame in which the fight's debug drawing redraws 10 sectors and 10 circles with one
 * in which a single component sets such points on 20 line renderers directly. Each side starts a
 * fight of its own and is timed by FrameSeconds, with an engine shutdown between them.
 */
#include "bench/support/Bench.h"
#include "diagnostics/tools/fight/DrawTool.h"
#include "diagnostics/tools/fight/FightDebugDraw.h"
#include "engine/base/Error.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "mapfight/FightProgram.h"
#include "mapfight/MapFtingPro.h"
#include "script/LuaEnvironment.h"

using namespace Engine;

namespace {

constexpr int kShapesOfEachKind = 10;
constexpr int kFramesPerRun = 50;
// The centre comes first and last, with 98 points of the arc between.
constexpr int kSectorPoints = 100;
// Steps of 3.6 degrees from 0 to 360 need 101 points, the last of which closes the circle on the
// first.
constexpr int kCirclePoints = 101;

/// The same points on the same number of line renderers, set by one plain component.
class PlainLines : public Behaviour {
public:
    std::vector<Ref<LineRenderer>> sectors;
    std::vector<Ref<LineRenderer>> circles;

private:
    void OnUpdate() override {
        const Vector3 forward = Vector3::forward();
        for (const Ref<LineRenderer>& line : sectors) {
            line->startWidth = line->endWidth = 0.1f;
            line->set_positionCount(kSectorPoints);
            line->SetPosition(0, Vector3::zero());
            // The arc runs from -45 degrees at i = 1 to 0.9 * 97 - 45 = 42.3 degrees at i = 98, at
            // a radius of 5.
            for (int i = 1; i < kSectorPoints - 1; ++i)
                line->SetPosition(i, Quaternion::Euler(0, 0.9f * float(i - 1) - 45, 0) * forward * 5);
            line->SetPosition(kSectorPoints - 1, Vector3::zero());
        }
        for (const Ref<LineRenderer>& line : circles) {
            line->startWidth = line->endWidth = 0.1f;
            line->set_positionCount(kCirclePoints);
            for (int i = 0; i < kCirclePoints; ++i)
                line->SetPosition(i, Quaternion::Euler(0, 3.6f * float(i), 0) * forward * 4);
        }
    }
};

/// Seconds of one frame, once the work has settled. Game time stands, so that the shapes do not expire.
double FrameSeconds() {
    Time::set_timeScale(0);
    for (int i = 0; i < 5; ++i) Frame::Step();
    return Bench::CpuSeconds([] {
               for (int i = 0; i < kFramesPerRun; ++i) Frame::Step();
           }) /
           kFramesPerRun;
}

/// A fight whose program runs, in both runs, so that the drawing is all that differs.
void StartFight() {
    Time::set_steppedDelta(1.0 / 50);
    SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
    RUdar::Mapfting::MapFtingPro::instance()->AwakeFight();
}

std::vector<Ref<LineRenderer>> Lines(int count) {
    std::vector<Ref<LineRenderer>> lines;
    for (int i = 0; i < count; ++i) lines.push_back(SceneObject::Create("line")->AddComponent<LineRenderer>());
    return lines;
}

} // namespace

BENCH(FightDebugDrawing) {
    StartFight();
    const auto plain = SceneObject::Create("plain")->AddComponent<PlainLines>();
    plain->sectors = Lines(kShapesOfEachKind);
    plain->circles = Lines(kShapesOfEachKind);
    const double direct = FrameSeconds();
    // Ends the plain run first, or its component would go on setting lines during the second
    // measurement.
    Frame::Shutdown();

    StartFight();
    std::string groups;
    // Ten rounds of two groups give 20 shapes, the count tested below. The 5 and the 4 are the
    // radii that PlainLines uses, so the two must change together.
    for (int i = 0; i < kShapesOfEachKind; ++i) groups += "[2,1,5,90,0][3,1,4,0,0]";
    const Ref<Transform> attacker = SceneObject::Create("attacker")->transform();
    FightDebugDraw::Instance()->DrawArea(8, groups, {10, 0, 0}, attacker, nullptr);
    const double fight = FrameSeconds();
    // Tested after the timing: had shapes expired, the frames would have drawn less and the
    // comparison would mean nothing.
    if (FightDebugDraw::Instance()->lineDatas().size() != 2 * kShapesOfEachKind) Fail("the shapes have expired");
    Bench::Compare("a frame that redraws 10 sectors and 10 circles of the fight drawing, against setting the same "
                   "points on 20 line renderers directly",
                   fight * 1e3, direct * 1e3, "ms", 1.3);
    Bench::Report("allocations in a steady frame of the fight drawing", double(Bench::Allocations(&Frame::Step)), "",
                  0);
    Frame::Shutdown();
}
