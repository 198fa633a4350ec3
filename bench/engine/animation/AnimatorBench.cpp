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

Ref<Animator> AddCharacter(const Ref<AnimationController>& controller) {
    const Ref<SceneObject> model = SceneObject::Create("Model");
    for (int limb = 0; limb < kLimbs; ++limb) {
        Ref<Transform> parent = model->transform();
        for (int bone = 0; bone < kBonesPerLimb; ++bone) {
            const Ref<Transform> child = SceneObject::Create(BoneName(limb, bone))->transform();
            child->SetParent(parent);
            parent = child;
        }
    }
    const Ref<Animator> animator = model->AddComponent<Animator>();
    animator->set_controller(controller);
    return animator;
}

constexpr int kFramesPerRun = 30;
/// A round of the measure steps this many animators, a frame of 500 or ten of 50, and the best of this many rounds of
/// each crowd counts.
constexpr int kAnimatorFramesPerRound = 500;
constexpr int kRounds = 200;

void RunOneSecond() {
    for (int frame = 0; frame < kFramesPerRun; ++frame) Frame::Step();
}

void Run(int frames) {
    for (int frame = 0; frame < frames; ++frame) Frame::Step();
}

/// A crowd of that many, made by switching the animators after the first `size` off and those before it on, in the
/// order they were made, and stepping a frame untimed; then a round of frames.
Bench::Side Crowd(const std::vector<Ref<Animator>>& animators, int size) {
    const int frames = kAnimatorFramesPerRound / size;
    return {[&animators, size] {
                for (int i = 0; i < int(animators.size()); ++i) animators[i]->set_enabled(i < size);
                Frame::Step();
            },
            [frames] { Run(frames); }};
}

} // namespace

BENCH(Animators) {
    Time::set_steppedDelta(1.0 / kFramesPerRun);
    const Ref<AnimationController> controller = MakeController();
    std::vector<Ref<Animator>> animators;
    for (int i = 0; i < 500; ++i) {
        animators.push_back(AddCharacter(controller));
        if (i + 1 != 50 && i + 1 != 500) continue;
        RunOneSecond();
        RunOneSecond();
    }
    // The two crowds take turns round by round, the animators past the 50th switched off for the smaller: the machine's
    // shared cache and memory are sometimes much slower for a while, and short rounds find the fast spells, which both
    // crowds then meet. An animator switched off keeps its pose, and switched on again in the order they were made, the
    // animators take back their places in the frame's list.
    const std::vector<double> seconds =
        Bench::CpuSecondsByTurns({Crowd(animators, 50), Crowd(animators, 500)}, kRounds);
    const double few = seconds[0] * 1e6 / kAnimatorFramesPerRound, many = seconds[1] * 1e6 / kAnimatorFramesPerRound;
    Bench::Compare("one animator of 40 bones among 500, against one among 50", many, few, "us", 1.3);
    Bench::Report("allocations in 30 steady frames of 500 animators",
                  static_cast<double>(Bench::Allocations(RunOneSecond)), "", 0);
    Frame::Shutdown();
}
