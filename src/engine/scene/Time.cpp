/*
 * Keeps the one set of clocks that the accessors read and moves it once per frame. BeginFrame
 * takes the elapsed time from the steady clock or from the fixed delta and derives the game step
 * from it. After that, repeated calls of TakeFixedStep let fixed time catch up with game time, one
 * step per call. The setters that check their value do so before they store anything.
 */
#include "engine/scene/Time.h"

#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kLongestStep = 1.0 / 3;
constexpr float kSmoothing = 0.2f;
constexpr float kHighestScale = 100;
constexpr float kShortestFixedStep = 1e-4f;

struct Clocks {
    int frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;

    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = -1;
    double steppedDelta = 0;

    /// The real time was `realAtAnchor` when the machine's clock showed `anchor`.
    double realAtAnchor = 0;
    SteadyClock::time_point anchor = SteadyClock::now();
};

Clocks s_Clocks;

} // namespace

int Time::frameCount() {
    return s_Clocks.frameCount;
}

float Time::time() {
    return static_cast<float>(s_Clocks.time);
}

float Time::deltaTime() {
    return s_Clocks.deltaTime;
}

float Time::smoothDeltaTime() {
    return s_Clocks.smoothDeltaTime;
}

float Time::unscaledTime() {
    return static_cast<float>(s_Clocks.unscaledTime);
}

float Time::unscaledDeltaTime() {
    return s_Clocks.unscaledDeltaTime;
}

float Time::fixedTime() {
    return static_cast<float>(s_Clocks.fixedTime);
}

float Time::timeScale() {
    return s_Clocks.timeScale;
}

float Time::fixedDeltaTime() {
    return s_Clocks.fixedDeltaTime;
}

int Time::targetFrameRate() {
    return s_Clocks.targetFrameRate;
}

double Time::steppedDelta() {
    return s_Clocks.steppedDelta;
}

double Time::preciseTime() {
    return s_Clocks.time;
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(preciseRealtime());
}

double Time::preciseRealtime() {
    // While stepped, real time moves only in BeginFrame, so that all readings within a frame
    // agree.
    if (s_Clocks.steppedDelta > 0) return s_Clocks.realAtAnchor;
    return s_Clocks.realAtAnchor + std::chrono::duration<double>(SteadyClock::now() - s_Clocks.anchor).count();
}

void Time::set_timeScale(float scale) {
    // The range is negated as a whole so that a NaN, which fails both comparisons, is refused too.
    if (!(scale >= 0 && scale <= kHighestScale))
        Fail("the time scale must lie between 0 and {}, not at {}", kHighestScale, scale);
    s_Clocks.timeScale = scale;
}

void Time::set_fixedDeltaTime(float seconds) {
    // With a step of 0, TakeFixedStep could go on succeeding without moving fixed time.
    if (!std::isfinite(seconds) || seconds < kShortestFixedStep)
        Fail("the fixed step must be at least {} seconds, not {}", kShortestFixedStep, seconds);
    s_Clocks.fixedDeltaTime = seconds;
}

void Time::set_targetFrameRate(int framesPerSecond) {
    s_Clocks.targetFrameRate = framesPerSecond;
}

void Time::set_steppedDelta(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) Fail("the clocks cannot be stepped by {} seconds", seconds);
    const bool stepped = seconds > 0;
    // Only a switch between live and stepped clocks moves the anchor; going from steps of 0.02 to
    // steps of 0.03 does not.
    if (stepped != (s_Clocks.steppedDelta > 0)) {
        // Going on from the last frame rather than from this instant makes stepped runs repeatable.
        s_Clocks.realAtAnchor = s_Clocks.unscaledTime;
        s_Clocks.anchor = SteadyClock::now();
        DateTime::HoldClock(stepped);
    }
    s_Clocks.steppedDelta = seconds;
}

void Time::BeginFrame() {
    Clocks& clocks = s_Clocks;
    const bool stepped = clocks.steppedDelta > 0;
    const double elapsed = stepped ? clocks.steppedDelta : preciseRealtime() - clocks.unscaledTime;
    // The cap comes before the scale and spares unscaled time: a stall of 2 seconds at scale 0.5
    // adds 2 to unscaled time but 1/6 to game time.
    const double gameStep = (stepped ? elapsed : std::min(elapsed, kLongestStep)) * clocks.timeScale;

    ++clocks.frameCount;
    clocks.unscaledTime += elapsed;
    clocks.unscaledDeltaTime = static_cast<float>(elapsed);
    clocks.time += gameStep;
    clocks.deltaTime = static_cast<float>(gameStep);
    // The first frame has full weight, so that the average does not climb from 0. Later an average
    // of 0.02 and a step of 0.03 give 0.022.
    clocks.smoothDeltaTime =
        std::lerp(clocks.smoothDeltaTime, clocks.deltaTime, clocks.frameCount > 1 ? kSmoothing : 1.f);
    if (stepped) {
        clocks.realAtAnchor = clocks.unscaledTime;
        DateTime::AdvanceClock(elapsed);
    }
}

bool Time::TakeFixedStep() {
    // Counts on from the last fixed step, so the remainder carries over: at game time 0.05 the
    // steps to 0.02 and 0.04 succeed, and 0.06 has to wait.
    const double next = s_Clocks.fixedTime + s_Clocks.fixedDeltaTime;
    if (!HasCome(next, s_Clocks.time)) return false;
    s_Clocks.fixedTime = next;
    return true;
}

void Time::Reset() {
    // Must come before the wipe, which would clear the stepped delta and so leave the date clock
    // held.
    set_steppedDelta(0);
    s_Clocks = {};
}

} // namespace Engine
