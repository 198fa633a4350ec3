/*
 * Compares the CPU time of a frame in an empty scene with one holding 100,000 components that have
 * no per-frame hook.
 */
#include "bench/engine/scene/Idle.h"
#include "bench/support/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

double NanosecondsPerFrame() {
    constexpr int kFrames = 20'000;
    const auto frames = [] {
        for (int frame = 0; frame < kFrames; ++frame) Frame::Step();
    };
    return Bench::CpuSeconds(frames) / kFrames * 1e9;
}

} // namespace

BENCH(IdleComponents) {
    Time::set_steppedDelta(1.0 / 30);
    const double empty = NanosecondsPerFrame();
    for (int i = 0; i < 100'000; ++i) SceneObject::Create()->AddComponent<Bench::Idle>();
    // Keeps the new components' first frame out of the average taken next.
    Frame::Step();
    Bench::Compare("A frame with 100,000 idle components, against an empty one", NanosecondsPerFrame(), empty, "ns", 2);
    Frame::Shutdown();
}
