#include "bench/support/Bench.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

constexpr int kLimbs = 5;
constexpr int kBonesPerLimb = 8;
constexpr int kKeys = 31;

std::string BoneName(int limb, int bone) {
    return fmt::format("Limb{}Bone{}", limb, bone);
}

/// A second of position and rotation keys on every bone.
Ref<AnimationClip> MakeClip(float swing) {
    ClipData clip;
    clip.loop = true;
    for (int limb = 0; limb < kLimbs; ++limb) {
        std::string path;
        for (int bone = 0; bone < kBonesPerLimb; ++bone) {
            path += (bone ? "/" : "") + BoneName(limb, bone);
            ClipTrack position{path, PoseChannel::Position, KeyInterpolation::Linear, {}, {}};
            ClipTrack rotation{path, PoseChannel::Rotation, KeyInterpolation::Linear, {}, {}};
            for (int key = 0; key < kKeys; ++key) {
                const Quaternion turn = Quaternion::Euler(swing * std::sin(key * 0.2f), 0, 0);
                position.times.push_back(key / 30.0f);
                position.values.emplace_back(0, 0.1f + key * 0.001f);
                rotation.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
            }
            rotation.times = position.times;
            clip.tracks.insert(clip.tracks.end(), {position, rotation});
        }
    }
    return New<AnimationClip>(std::move(clip));
}

/// Two states that keep cross-fading into each other, for a fifth of the time.
Ref<AnimationController> MakeController() {
    const auto graph = std::make_shared<StateGraph>();
    graph->clips = {MakeClip(10), MakeClip(40)};
    graph->states.resize(2);
    for (int state = 0; state < 2; ++state) {
        graph->states[state].slot = state;
        graph->states[state].transitions.push_back({1 - state, {}, 1.0f, 0.2f});
    }
    return New<AnimationController>(graph);
}

void AddCharacter(const Ref<AnimationController>& controller) {
    const Ref<SceneObject> model = SceneObject::Create("Model");
    for (int limb = 0; limb < kLimbs; ++limb) {
        Ref<Transform> parent = model->transform();
        for (int bone = 0; bone < kBonesPerLimb; ++bone) {
            const Ref<Transform> child = SceneObject::Create(BoneName(limb, bone))->transform();
            child->SetParent(parent);
            parent = child;
        }
    }
    model->AddComponent<Animator>()->set_controller(controller);
}

constexpr int kFramesPerRun = 30;

void RunOneSecond() {
    for (int frame = 0; frame < kFramesPerRun; ++frame) Frame::Step();
}

/// Microseconds per animator and frame, once the crowd has grown from `present` to `wanted`.
double MeasureCrowd(const Ref<AnimationController>& controller, int present, int wanted) {
    for (int i = present; i < wanted; ++i) AddCharacter(controller);
    RunOneSecond();
    RunOneSecond();
    return Bench::CpuSeconds(RunOneSecond) * 1e6 / kFramesPerRun / wanted;
}

} // namespace

BENCH(Animators) {
    Time::set_steppedDelta(1.0 / kFramesPerRun);
    const Ref<AnimationController> controller = MakeController();
    const double few = MeasureCrowd(controller, 0, 50);
    const double many = MeasureCrowd(controller, 50, 500);
    Bench::Compare("one animator of 40 bones among 500, against one among 50", many, few, "us", 1.3);
    Bench::Report("allocations in 30 steady frames of 500 animators",
                  static_cast<double>(Bench::Allocations(RunOneSecond)), "", 0);
    Frame::Shutdown();
}
