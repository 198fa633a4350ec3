/*
 * Registers 5,000 frame timers and 5,000 timed ones, steps three frames to let them settle, and
 * then counts what one further frame allocates.
 */
#include "bench/support/Bench.h"
#include "core/TimerManager.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace Bench {
namespace {

BENCH(TimerPass) {
    Engine::Time::set_steppedDelta(0.02);
    for (int pair = 0; pair < 5000; ++pair) {
        TimerManager::AddFrame([] {}, 1, 0);
        TimerManager::AddTimer([] {}, 0.01f, 0);
    }
    for (int frame = 0; frame < 3; ++frame) Engine::Frame::Step();
    Report("Timers: allocations in a pass over 10,000", static_cast<double>(Allocations(Engine::Frame::Step)), "", 0);
    Engine::Frame::Shutdown();
}

} // namespace
} // namespace Bench
