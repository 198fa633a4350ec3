#pragma once

#include "engine/base/Markers.h"

namespace Engine {

/// The engine's clocks, in seconds. All but the real time stay the same throughout a frame.
class Time {
public:
    /// 0 before the first frame.
    static int frameCount();

    /// Game time, which follows the time scale. Its step can be 0, and after a stall is at most a third of a second.
    static float time();
    static float deltaTime();
    /// The game step averaged over the last few frames.
    static float smoothDeltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    /// Read live from the machine's steady clock, unless the clocks are stepped.
    static float realtimeSinceStartup();

    /// The same clocks without the rounding that a float has after hours of play.
    static double preciseTime();
    static double preciseRealtime();

    /// Takes effect from the next frame. A scale outside 0..100 is an error.
    static float timeScale();
    static void set_timeScale(float scale);

    /// The game time between two fixed steps; 0.02 at first.
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float seconds);
    /// The game time of the latest fixed step.
    static float fixedTime();

    /// The frames per second that the main loop aims at; 0 or less leaves it to the display.
    static int targetFrameRate();
    static void set_targetFrameRate(int framesPerSecond);

    /// When above 0, every frame advances all clocks, real time and the date included, by exactly this much.
    HOST_ONLY static double steppedDelta();
    HOST_ONLY static void set_steppedDelta(double seconds);

private:
    friend class Frame;

    static void BeginFrame();
    static bool TakeFixedStep();
    static void Reset();
};

} // namespace Engine
