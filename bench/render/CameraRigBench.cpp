#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

namespace {

/// Two wall probes, which run on every fifth frame.
constexpr int kFrames = 10;
constexpr float kStride = 0.1f;
/// Where the wall stands between the pivot and a camera 8 behind it.
constexpr float kPulledIn = 5;

/// A rig behind a walking hero that turns to face a foe ahead, with a wall behind that keeps pulling it in.
struct Chase {
    Ref<Transform> hero = SceneObject::Create("Hero")->transform();
    Ref<MMOCamera> rig = MMOCamera::CreateCamera();

    Chase() {
        const Ref<SceneObject> wall = SceneObject::Create("Wall");
        wall->AddComponent<BoxCollider>()->set_size({19, 40, 40});
        wall->transform()->set_position({-10.5f, 0, 0});
        hero->set_eulerAngles({0, 120, 0});
        rig->Target = hero;
        rig->AttackTarget = SceneObject::Create("Foe")->transform();
        rig->AttackTarget->set_position({20, 0, 0});
        rig->AutoLookAttackTarget = rig->AutoOptimizeAttackTargetView = true;
        rig->tailSwing.TailFollow = true;
        rig->FollowSmooth = rig->TargetFollowSmooth = 4;
        rig->SetControllValues(0, 30, 8);
        Walk();
    }

    void Walk() {
        for (int frame = 0; frame < kFrames; ++frame) {
            hero->Translate({kStride, 0, 0});
            rig->SimpleControll(1, 0.5f, 0.1f);
            Frame::Step();
        }
    }
};

} // namespace

BENCH(CameraRig) {
    Time::set_steppedDelta(1.0 / 30);
    {
        Chase chase;
        Bench::Report("allocations in 10 frames of a rig that follows, turns, zooms and probes a wall",
                      double(Bench::Allocations([&] { chase.Walk(); })), "", 0);
        // Otherwise the probe would have found nothing to measure.
        if (chase.rig->currentDist() > kPulledIn) Fail("the wall has not pulled the camera in");
    }
    Frame::Shutdown();
}
